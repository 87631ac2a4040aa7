// The asset loader with a stepped clock, over a copy of the generated data folder from which one
// picture is missing and one sound is broken: 120 updates load every other slot with its frame
// count, start the jingle at step 6, end loading at the 120th update, and the game runs on.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include "TestSupport.h"
#include "backend/BackendState.h"

namespace fs = std::filesystem;

namespace {

MyGame& G = ThisGame;

bool JinglePlaying() {
    for (int s = 0; s < AudioSources; s++) {
        if (ALsourcebuffer[s] != SfxJingle) continue;
        ALint state = 0;
        alGetSourcei(ALsource[s], AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    return false;
}

TEST(Loader, LoadsEveryAssetBehindTheLoadingScreen) {
    fs::remove_all("Data");
    fs::create_directories("Data");
    fs::copy(VELK_TEST_DATA, "Data/552", fs::copy_options::recursive);
    fs::remove("Data/552/obj-32.png");
    std::ofstream("Data/552/audio/06.wav", std::ios::binary | std::ios::trunc) << "RIFF junk";

    testclock::Install();
    StartGameOnce();
    ASSERT_EQ(G.LoadTo, 1);

    testing::internal::CaptureStdout();
    bool jingleBefore = false, jingleAt6 = false;
    int endedAt = 0;
    for (int update = 1; update <= 120 && endedAt == 0; update++) {
        testclock::Now += 16;
        G.Update();
        G.Render();
        if (update < 6) jingleBefore |= JinglePlaying();
        if (update == 6) jingleAt6 = JinglePlaying();
        if (G.LoadTo == 0) endedAt = update;
        else EXPECT_EQ(G.LoadTo, update + 1);
    }
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(endedAt, 120);
    EXPECT_FALSE(jingleBefore);
    EXPECT_TRUE(jingleAt6);

    struct Slot { int slot; int frames; int side; const char* line; } slots[] = {
        {ImgFont, 95, 32, "Load Font  : entplain.png \n"},
        {ImgFrameworkLogo, 625, 32, "Load Image : VELKLogo \n"},
        {ImgIcons, 9, 64, "Load Image : icons \n"},
        {ImgParticles, 132, 32, "Load Image : particles \n"},
        {ImgOptions, 24, 32, "Load Image : options \n"},
        {ImgMenu, 1, 504, "Load Image : menu \n"},
        {ImgLogo, 1, 1024, "Load Image : logo \n"},
        {ImgPlatBG, 1, 1024, nullptr},
        {ImgPlayer, 6, 32, "Load Image : plr-32 \n"},
        {ImgTiles, 36, 32, "Load Image : tiles-32 \n"},
        {ImgBackdropTiles, 36, 32, "Load Image : bg-32 \n"},
        {ImgPlayBackdrop, 1, 1024, nullptr},
        {ImgObjects, -1, 0, "Load Image : obj-32 \n"},   // its file is missing
    };
    size_t at = 0;
    for (auto& s : slots) {
        EXPECT_EQ(ASys.iFrames[s.slot], s.frames) << "slot " << s.slot;
        if (s.frames > 0) {
            EXPECT_EQ(ASys.iFramesSquare[s.slot], s.side) << "slot " << s.slot;
        }
        if (!s.line) continue;
        size_t found = log.find(s.line);
        EXPECT_NE(found, std::string::npos) << s.line;
        if (found != std::string::npos && s.slot != ImgPlayer) {
            EXPECT_GT(found, at) << s.line;
        }
        if (found != std::string::npos) at = found;
    }

    // The overlay backdrop holds the icon sheet's tile: its pixels are not all clear.
    bool painted = false;
    for (size_t i = 3; i < Image[ImgPlatBG].size() && !painted; i += 4) painted = Image[ImgPlatBG][i] > 0;
    EXPECT_TRUE(painted);

    for (int n : {95, 99, 98, 1, 2, 3, 4, 5}) {
        EXPECT_EQ(ALbufferActive[n], 1) << "sound " << n;
        EXPECT_NE(log.find("Load SFX   : " + std::to_string(n) + "\n"), std::string::npos) << n;
    }
    ALint size = -1;
    alGetBufferi(ALbuffer[6], AL_SIZE, &size);
    EXPECT_EQ(size, 0) << "the broken sound stays empty";

    // The game runs on past loading with an empty slot.
    for (int update = 0; update < 30; update++) {
        testclock::Now += 16;
        G.Update();
        G.Render();
    }
    EXPECT_EQ(G.LoadTo, 0);
    EXPECT_EQ(G.GameBreak, 0);
}

}  // namespace
