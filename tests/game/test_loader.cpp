// The asset loader with a stepped clock, over a copy of the generated data folder from which one
// picture is missing and one sound is broken: 120 updates load each asset at its own step and
// every other slot with its frame count, start the jingle at step 6, end loading at the 120th
// update, and the game runs on.
#include <gtest/gtest.h>
#include <lodepng.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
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

    // Each update's log, and when the two buffers appear.
    std::vector<std::string> logs(121);
    bool jingleBefore = false, jingleAt6 = false;
    int endedAt = 0, platAt = 0, backdropAt = 0;
    for (int update = 1; update <= 120 && endedAt == 0; update++) {
        testclock::Now += 16;
        testing::internal::CaptureStdout();
        G.Update();
        logs[update] = testing::internal::GetCapturedStdout();
        if (update == 1) {
            // Before the first render the canvas has no size: the fans are drawn about the origin.
            ASSERT_GT(DrawToRT, 0);
            EXPECT_EQ(DrawR[0], KindFan);
            EXPECT_EQ(DrawR[1], -rw2);
            EXPECT_EQ(DrawR[2], -rh2);
            EXPECT_EQ(DrawR[3], 0);
        }
        G.Render();
        if (update < 6) jingleBefore |= JinglePlaying();
        if (update == 6) jingleAt6 = JinglePlaying();
        if (!platAt && ASys.iFrames[ImgPlatBG] == 1) platAt = update;
        if (!backdropAt && ASys.iFrames[ImgPlayBackdrop] == 1) backdropAt = update;
        if (G.LoadTo == 0) endedAt = update;
        else EXPECT_EQ(G.LoadTo, update + 1);
    }
    EXPECT_EQ(endedAt, 120);
    EXPECT_FALSE(jingleBefore);
    EXPECT_TRUE(jingleAt6);
    EXPECT_EQ(platAt, 12);
    EXPECT_EQ(backdropAt, 28);

    // Every asset at its own step, and nothing else loaded at any step.
    struct Step { int update; const char* line; } steps[] = {
        {1, "Load Font  : entplain.png \n"}, {2, "Load Image : VELKLogo \n"}, {3, "Load Image : icons \n"},
        {4, "Load Image : particles \n"},    {5, "Load SFX   : 95\n"},        {7, "Load Image : options \n"},
        {8, "Load SFX   : 99\n"},            {9, "Load SFX   : 98\n"},        {10, "Load Image : menu \n"},
        {11, "Load Image : logo \n"},        {20, "Load Image : plr-32 \n"},  {21, "Load Image : tiles-32 \n"},
        {22, "Load SFX   : 1\n"},            {23, "Load SFX   : 2\n"},        {24, "Load SFX   : 3\n"},
        {25, "Load SFX   : 4\n"},            {26, "Load Image : bg-32 \n"},   {27, "Load SFX   : 5\n"},
        {29, "Load Image : obj-32 \n"},      {30, "Load SFX   : 6\n"},
    };
    std::vector<bool> loads(121, false);
    for (auto& st : steps) {
        EXPECT_NE(logs[st.update].find(st.line), std::string::npos) << "update " << st.update << ": " << st.line;
        loads[st.update] = true;
    }
    for (int update = 1; update <= 120; update++) {
        if (loads[update]) continue;
        EXPECT_EQ(logs[update].find("> Load "), std::string::npos) << "update " << update << ": " << logs[update];
    }

    struct Slot { int slot; int frames; int side; } slots[] = {
        {ImgFont, 95, 32},   {ImgFrameworkLogo, 625, 32}, {ImgIcons, 9, 64},      {ImgParticles, 132, 32},
        {ImgOptions, 24, 32}, {ImgMenu, 1, 504},          {ImgLogo, 1, 1024},     {ImgPlatBG, 1, 1024},
        {ImgPlayer, 6, 32},  {ImgTiles, 36, 32},          {ImgBackdropTiles, 36, 32}, {ImgPlayBackdrop, 1, 1024},
        {ImgObjects, -1, 0},   // its file is missing
    };
    for (auto& sl : slots) {
        EXPECT_EQ(ASys.iFrames[sl.slot], sl.frames) << "slot " << sl.slot;
        if (sl.frames > 0) {
            EXPECT_EQ(ASys.iFramesSquare[sl.slot], sl.side) << "slot " << sl.slot;
        }
    }

    // The overlay backdrop: a 16 x 16 grid of the icon sheet's frame 8, clear where it is clear.
    std::vector<unsigned char> icons;
    unsigned iw = 0, ih = 0;
    ASSERT_EQ(lodepng::decode(icons, iw, ih, "Data/552/icons.png"), 0u);
    ASSERT_EQ(iSize[ImgPlatBG], 1024);
    int wrong = 0, opaque = 0;
    for (int y = 0; y < 1024; y++)
        for (int x = 0; x < 1024; x++) {
            const unsigned char* src = &icons[((size_t)(y % 64) * iw + 8 * 64 + x % 64) * 4];
            const unsigned char* dst = &Image[ImgPlatBG][((size_t)y * 1024 + x) * 4];
            unsigned char clear[4] = {0, 0, 0, 0};
            opaque += src[3] > 0;
            wrong += memcmp(dst, src[3] > 0 ? src : clear, 4) != 0;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(opaque, 0);

    for (int n : {95, 99, 98, 1, 2, 3, 4, 5}) EXPECT_EQ(ALbufferActive[n], 1) << "sound " << n;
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
