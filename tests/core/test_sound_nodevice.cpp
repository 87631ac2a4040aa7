// Without an audio device the game runs on in silence: every effect and music call is safe and
// nothing is kept open. The device is missing because this program names a driver that does not
// exist before the game starts.
#include <gtest/gtest.h>
#include <cstdlib>
#include <sys/stat.h>
#include "CoreSupport.h"
#include "SoundFixtures.h"

using namespace sfx;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(SoundNoDevice, EveryCallIsSafe) {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    CaptureStdout();
    StartCoreOnce();
    std::vector<std::string> start = LogLines(GetCapturedStdout());
    ASSERT_EQ(ALdev, nullptr);
    EXPECT_EQ(start, std::vector<std::string>({"Opened Window", "Audio Device Error", "Opened Window"}));

    mkdir("Data", 0755);
    mkdir("Data/552", 0755);
    mkdir("Data/552/audio", 0755);
    Write("Data/552/audio/01.wav", Wav(1, 22050, 8, Tone(8, 1, 500, 440, 22050, 0.5)));
    Write("Data/552/audio/tune.wav", Wav(1, 22050, 8, Tone(8, 1, 50000, 440, 22050, 0.5)));
    int files = OpenFiles();
    CaptureStdout();
    VELKCore& g = TestCore;
    g.LoadSFX(1);
    g.LoadSFX(2, "missing");
    g.PlaySFX(1);
    g.PlaySFX(1, 1.0f, 1.0f, -1.0f, 1);
    ASys.GetWAV(0, "Data/552/audio/01.wav");
    ASys.PlayWAV(0, 1, 1, 0, 1);
    for (const char* name : {"tune.wav", "pages.ogg"}) {
        g.PlayMusic(name);
        EXPECT_EQ(ASys.MusicPlaying, 0);
        g.MusicPitch(2);
        g.MusicHandler();
        ASys.HandleMusicSys();
        ASys.BufferMusic_Wav_Sys();
        ASys.BufferMusic_Ogg_Sys();
    }
    g.StopMusic();
    g.StopMusic();
    ASys.ReleaseSoundBuffers();
    std::vector<std::string> log = LogLines(GetCapturedStdout());
    EXPECT_EQ(log, std::vector<std::string>({"Load SFX   : 1", "Load Wave missing to 2"}));
    EXPECT_EQ(OpenFiles(), files);
    for (int n = 0; n < SFXSlots; n++) EXPECT_EQ(ALbufferActive[n], 0) << n;
    EXPECT_EQ(MusicFile, nullptr);
    g.Terminate();
}
