// The core's effect and music calls: asset paths and log lines, the effect volume, the random
// pitch that leaves the seeded sequence alone, the clamps of the music settings and the choice of
// stream kind by the name's ending.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include "CoreSupport.h"
#include "OggTone.h"
#include "SoundFixtures.h"

using namespace sfx;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

static VELKCore& G() { return TestCore; }

class SoundCore : public testing::Test {
protected:
    static void SetUpTestSuite() {
        StartCoreOnce();
        mkdir("Data", 0755);
        mkdir("Data/552", 0755);
        mkdir("Data/552/audio", 0755);
        mkdir("Data/552/audio/sfx", 0755);
    }
    void SetUp() override {
        ASSERT_NE(ALctx, nullptr);
        ASSERT_STREQ(G().home, ".");
        G().SFXVol = 1.0f;
    }
    static std::string Effect(int frames) { return Wav(1, 22050, 8, Tone(8, 1, frames, 440, 22050, 0.5)); }
};

TEST_F(SoundCore, LoadSFXByNumberFindsTheTwoDigitFile) {
    struct Case { int n; const char* file; int frames; } cases[] = {
        {5, "Data/552/audio/05.wav", 500}, {95, "Data/552/audio/95.wav", 950}, {100, "Data/552/audio/100.wav", 1000},
    };
    for (auto& c : cases) {
        Write(c.file, Effect(c.frames));
        CaptureStdout();
        G().LoadSFX(c.n);
        std::vector<std::string> expected = {"Load SFX   : " + std::to_string(c.n),
                                             "     Load " + std::to_string(c.frames) + " bytes"};
        EXPECT_EQ(LogLines(GetCapturedStdout()), expected);
        EXPECT_EQ(BufferValue(ALbuffer[c.n], AL_SIZE), c.frames);
    }
}

TEST_F(SoundCore, LoadSFXByNameAddsTheExtensionOnlyWhenMissing) {
    Write("Data/552/audio/sfx/boom.wav", Effect(300));
    Write("Data/552/audio/sfx/bang.WAV", Effect(400));
    struct Case { const char* name; std::vector<std::string> log; int size; } cases[] = {
        {"sfx\\boom", {"Load Wave sfx\\boom to 7", "     Load 300 bytes"}, 300},
        {"sfx/boom.wav", {"Load Wave sfx/boom.wav to 7", "     Load 300 bytes"}, 300},
        {"sfx/bang.WAV", {"Load Wave sfx/bang.WAV to 7", "     Load 400 bytes"}, 400},
        {"sfx/bang.wAV", {"Load Wave sfx/bang.wAV to 7", "Error Opening Wave"}, 0},
        {"wav", {"Load Wave wav to 7", "Error Opening Wave"}, 0},
        {"", {"Load Wave  to 7", "Error Opening Wave"}, 0},
    };
    for (auto& c : cases) {
        CaptureStdout();
        G().LoadSFX(7, c.name);
        EXPECT_EQ(LogLines(GetCapturedStdout()), c.log) << c.name;
        EXPECT_EQ(BufferValue(ALbuffer[7], AL_SIZE), c.size) << c.name;
    }
}

TEST_F(SoundCore, PathsTooLongForTheRingOpenNothing) {
    std::string name(20000, 'a');
    CaptureStdout();
    G().LoadSFX(8, name);
    G().PlayMusic(name + ".ogg");
    G().PlayMusic(name + ".wav");
    std::vector<std::string> log = LogLines(GetCapturedStdout());
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1], "Error Opening Wave");
    EXPECT_EQ(log[2], "Error Opening Ogg");
    EXPECT_EQ(log[3], "Error Opening Wave - ");
    EXPECT_EQ(ASys.MusicPlaying, 0);
}

TEST_F(SoundCore, EffectVolumeScalesTheGain) {
    Write("Data/552/audio/02.wav", Effect(500));
    G().LoadSFX(2);
    G().SFXVol = 0.7f;
    struct Case { float pitch, volume, pan; int loop; float gain, x; ALint looping; } cases[] = {
        {1.0f, 0.5f, 0.0f, 0, 0.35f, 0.0f, AL_FALSE},
        {1.0f, 2.0f, 0.0f, 0, 1.0f, 0.0f, AL_FALSE},
        {1.5f, 1.0f, 0.5f, 1, 0.7f, -0.5f, AL_TRUE},
    };
    for (auto& c : cases) {
        G().PlaySFX(2, c.pitch, c.volume, c.pan, c.loop);
        ALuint s = ALsource[ALChannel];
        float gain = -1, pitch = -1, x, y, z;
        alGetSourcef(s, AL_GAIN, &gain);
        alGetSourcef(s, AL_PITCH, &pitch);
        alGetSource3f(s, AL_POSITION, &x, &y, &z);
        EXPECT_FLOAT_EQ(gain, c.gain);
        EXPECT_FLOAT_EQ(pitch, c.pitch);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_EQ(SourceValue(s, AL_LOOPING), c.looping);
    }
    // The shorter overloads: full effect volume, centred, once.
    G().PlaySFX(2, 1.25f, 0.5f, 0.5f);
    EXPECT_EQ(SourceValue(ALsource[ALChannel], AL_LOOPING), AL_FALSE);
    G().PlaySFX(2, 1.25f, 0.5f);
    G().PlaySFX(2, 1.25f);
    float gain = -1, x, y, z;
    alGetSourcef(ALsource[ALChannel], AL_GAIN, &gain);
    alGetSource3f(ALsource[ALChannel], AL_POSITION, &x, &y, &z);
    EXPECT_FLOAT_EQ(gain, 0.7f);
    EXPECT_EQ(x, 0.0f);
}

// The pitch is the clock-based draw of 0.8..1.2 for the clock reading and the draw's own counter
// (the values worked out apart from this code from the generator's steps), and the seeded
// sequence goes on as if no effect had played.
TEST_F(SoundCore, PlainEffectDrawsItsPitchFromTheClock) {
    Write("Data/552/audio/01.wav", Effect(500));
    G().LoadSFX(1);
    // The first four draws of 0..1000 after SeedRnd(4242), worked out apart from this code.
    const std::vector<float> plain = {500.6443176269531f, 383.720458984375f, 732.4091796875f, 873.3067626953125f};
    G().SeedRnd(4242);
    testclock::Install();
    jRand_tSeed = 7;
    ALChannel = 29;   // the two effects take sources 30 and then 0
    struct Play { int clock; float pitch; } plays[] = {{5000, 0.9177064895629883f}, {5016, 1.0645742416381836f}};
    for (auto& p : plays) {
        testclock::Now = GameStartTime + p.clock;
        G().PlaySFX(1);
        float pitch = 0;
        alGetSourcef(ALsource[ALChannel], AL_PITCH, &pitch);
        EXPECT_EQ(pitch, p.pitch) << "at " << p.clock << " ms";
    }
    testclock::Restore();
    EXPECT_EQ(ALChannel, 0);
    std::vector<float> after;
    for (int i = 0; i < 4; i++) after.push_back(G().Rnd(0, 1000));
    EXPECT_EQ(after, plain);
}

TEST_F(SoundCore, EffectNumbersOutsideTheTableAreIgnored) {
    int channel = ALChannel;
    CaptureStdout();
    for (int n : {-1, 105, 1 << 30}) {
        G().LoadSFX(n);
        G().LoadSFX(n, "boom");
        G().PlaySFX(n);
        G().PlaySFX(n, 1.0f, 1.0f, 0.0f, 1);
    }
    EXPECT_TRUE(LogLines(GetCapturedStdout()).empty());
    EXPECT_EQ(ALChannel, channel);
}

TEST_F(SoundCore, MusicSettingsAreClamped) {
    struct Case { float in, pitch, volume, pan; } cases[] = {
        {10.0f, 4.0f, 1.0f, 1.0f}, {-3.0f, 0.25f, 0.0f, -1.0f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.1f, 0.25f, 0.1f, 0.1f},
    };
    for (auto& c : cases) {
        G().MusicPitch(c.in);
        G().MusicVolume(c.in);
        G().MusicPan(c.in);
        EXPECT_EQ(ASys.MusicSet[1], c.pitch) << c.in;
        EXPECT_EQ(ASys.MusicSet[2], c.volume) << c.in;
        EXPECT_EQ(ASys.MusicSet[3], c.pan) << c.in;
    }
    // The master volume reaches the stream at every refill.
    G().MusicVol = 0.25f;
    G().MusicHandler();
    EXPECT_EQ(ASys.MusicVolB, 0.25f);
}

TEST_F(SoundCore, PlayMusicChoosesTheKindByTheEnding) {
    mkdir("Data/552/audio/songs", 0755);
    ASSERT_TRUE(WriteOggTone("stereo.ogg", 2, 44100, 22050, 440, 0.3));
    ASSERT_TRUE(WriteOggTone("Data/552/audio/pages.ogg", 1, 22050, 2205, 440, 0.3));
    ASSERT_TRUE(WriteOggTone("Data/552/audio/songs/song.OGG", 1, 22050, 2205, 440, 0.3));
    Write("Data/552/audio/tune.Wav", Wav(1, 44100, 16, Tone(16, 1, 20000, 440, 44100, 0.3)));
    // mode -1: the name starts nothing.
    struct Case { const char* name; int mode, rate; } cases[] = {
        {"pages.ogg", 2, 22050}, {"songs\\song.OGG", 2, 22050}, {"tune.Wav", 1, 44100},
        {"song.mp3", -1, 0}, {"song", -1, 0}, {"pages.oGG", -1, 0}, {"ogg", -1, 0},
    };
    for (auto& c : cases) {
        ASys.PlayMusic_Ogg_Sys("stereo.ogg", 0);
        ASys.MusicLoop = 5;
        CaptureStdout();
        G().PlayMusic(c.name);
        EXPECT_TRUE(LogLines(GetCapturedStdout()).empty()) << c.name;
        if (c.mode < 0) {
            // Untouched: the stream that played goes on.
            EXPECT_EQ(ASys.MusicPlaying, 2) << c.name;
            EXPECT_EQ(ASys.MusicLoop, 5) << c.name;
            EXPECT_EQ(MusicBufferStats[4], 44100) << c.name;
        } else {
            EXPECT_EQ(ASys.MusicPlaying, c.mode) << c.name;
            EXPECT_EQ(ASys.MusicLoop, 1) << c.name;
            EXPECT_EQ(MusicBufferStats[4], c.rate) << c.name;
        }
    }
    G().PlayMusic("pages.ogg", 0);
    EXPECT_EQ(ASys.MusicLoop, 0);
    EXPECT_EQ(MusicBufferStats[4], 22050);
    G().StopMusic();
    EXPECT_EQ(ASys.MusicPlaying, 0);
    EXPECT_EQ(OggFile, nullptr);
}
