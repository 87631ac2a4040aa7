// The end-of-game splash over whole updates: 120 updates of growing, turning squares with the
// caption sliding in, the hand-over to the menu on the 121st, the fade over the next 40, the
// still version for reduced motion, and the input locks while it shows.
#include <gtest/gtest.h>
#include <vector>
#include "TestSupport.h"
#include "FakeInput.h"

namespace {

MyGame& G = ThisGame;

constexpr int NoScreen = 99;   // a GameState that runs no screen, so the splash draws alone

// What one update published: the three squares and the eight glyphs of the two words.
struct Frame {
    int timer, commands;
    double side[3], turn[3], alpha;
    double firstX, secondX;
    int frames[8];
};

class Splash : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testclock::Install();
        StartGameOnce();
    }
    void SetUp() override {
        fakeinput::Install();
        font = ASys.FontImage;
        fontFrames = ASys.iFrames[51];
        ASys.FontImage = 51;
        ASys.iFrames[51] = 96;
        G.LoadTo = 0;
        G.Overlay = OverlayNone;
        G.DebugMode = 0;
        G.VirtualW = 800;
        G.VirtualH = 600;
        G.Opt[OptLessMotion] = 0;
        G.FlushGame();
    }
    void TearDown() override {
        ASys.FontImage = font;
        ASys.iFrames[51] = fontFrames;
        ASys.DrawTo = 0;
        G.BufferGame();
        G.GameState = StateMenu;
        G.Opt[OptLessMotion] = 0;
        fakeinput::Restore();
    }

    // One update with the latches cleared first, so the frame shows whether the update set them.
    static Frame Step(bool* locked) {
        memset(G.KeyLock, 0, sizeof G.KeyLock);
        memset(G.TouchLock, 0, sizeof G.TouchLock);
        testclock::Now += 16;
        G.Update();
        bool all = G.KeyLock[5] == 50;
        for (int i = 0; i < 100; i++) all = all && G.TouchLock[i] == 1 && (i == 5 || G.KeyLock[i] == 1);
        *locked = all;
        Frame f{};
        f.timer = G.EndTimer;
        f.commands = DrawToRT;
        if (DrawToRT != 11) return f;
        for (int i = 0; i < 3; i++) {
            f.side[i] = DrawR[i * DrawCommandSize + 3];
            f.turn[i] = DrawR[i * DrawCommandSize + 18];
        }
        f.alpha = DrawR[10];
        f.firstX = DrawR[3 * DrawCommandSize + 1];
        f.secondX = DrawR[7 * DrawCommandSize + 1];
        for (int i = 0; i < 8; i++) f.frames[i] = (int)DrawR[(3 + i) * DrawCommandSize + 29];
        return f;
    }

    int font = 0, fontFrames = 0;
};

TEST_F(Splash, GrowsHandsOverToTheMenuAndFadesOut) {
    G.GameState = NoScreen;
    G.Ending = G.EndReason = 1;
    std::vector<Frame> shown;
    bool locked = false;
    for (int n = 1; n <= 120; n++) {
        shown.push_back(Step(&locked));
        ASSERT_EQ(shown.back().timer, n);
        ASSERT_EQ(shown.back().commands, 11) << "update " << n;
        ASSERT_TRUE(locked) << "update " << n;
        ASSERT_EQ(G.GameState, NoScreen) << "update " << n;
    }
    Step(&locked);
    EXPECT_EQ(G.EndTimer, 121);
    EXPECT_EQ(G.GameState, StateLoadMenu);
    // The menu's loading screen runs next and the splash starts to fade in the same update.
    Frame f = Step(&locked);
    EXPECT_EQ(G.Ending, 0);
    EXPECT_EQ(G.GameState, StateMenu);
    std::vector<Frame> fading{f};
    G.GameState = NoScreen;
    for (int n = 0; n < 100; n++) {
        f = Step(&locked);
        if (f.commands == 0) break;
        fading.push_back(f);
    }
    ASSERT_EQ(fading.size(), 40u);
    for (size_t i = 0; i < fading.size(); i++) EXPECT_EQ(fading[i].timer, 118 - 3 * (int)i);
    // Once it has faded nothing is drawn and the latches are left alone.
    EXPECT_EQ(f.timer, 0);
    EXPECT_FALSE(locked);
    EXPECT_EQ(G.KeyLock[5], 0);

    // The squares: sides 12, 10 and 8 times a size s that grows 2 a step up to 120, turned by
    // 3 degrees a step, the middle one the other way; alpha t / 80 + 0.1 up to 0.4, in 0..255.
    struct Want {
        int timer;
        double side[3], turn, alpha;
    };
    const Want wants[] = {
        {1, {24, 20, 16}, 3, 28.6875},          // s 2, alpha 0.1125
        {2, {48, 40, 32}, 6, 31.875},           // s 4, alpha 0.125
        {20, {480, 400, 320}, 60, 89.25},       // s 40, alpha 0.35
        {24, {576, 480, 384}, 72, 102},         // s 48, alpha 0.4
        {25, {600, 500, 400}, 75, 102},         // alpha 0.4125 held to 0.4
        {59, {1416, 1180, 944}, 177, 102},      // s 118
        {60, {1440, 1200, 960}, 180, 102},      // s 120
        {61, {1440, 1200, 960}, 183, 102},      // 122 held to 120
        {120, {1440, 1200, 960}, 360, 102},
    };
    for (const Want& w : wants) {
        const Frame& s = shown[w.timer - 1];
        SCOPED_TRACE(testing::Message() << "timer " << w.timer);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(s.side[i], w.side[i], 1e-3) << "square " << i;
        EXPECT_NEAR(s.turn[0], w.turn, 1e-4);
        EXPECT_NEAR(s.turn[1], -w.turn, 1e-4);
        EXPECT_EQ(s.turn[2], 0);
        EXPECT_NEAR(s.alpha, w.alpha, 1e-3);
    }
    // Between those, every update: 24 units more on the largest side until it holds 1440, 3
    // degrees more turn, the other squares in proportion and the alpha never falling.
    for (size_t i = 1; i < shown.size(); i++) {
        const Frame &a = shown[i - 1], &b = shown[i];
        SCOPED_TRACE(testing::Message() << "timer " << b.timer);
        EXPECT_NEAR(b.side[0] - a.side[0], b.timer <= 60 ? 24 : 0, 1e-3);
        EXPECT_NEAR(b.side[1] * 12, b.side[0] * 10, 1e-3);
        EXPECT_NEAR(b.side[2] * 12, b.side[0] * 8, 1e-3);
        EXPECT_NEAR(b.turn[0] - a.turn[0], 3, 1e-4);
        EXPECT_NEAR(b.turn[1], -b.turn[0], 1e-4);
        EXPECT_EQ(b.turn[2], 0);
        EXPECT_GE(b.alpha, a.alpha);
    }
    // Fading, the turn runs back: timer 118 turns 360 - 354 = 6, then 9 more each update, to 357
    // at timer 1; the middle square the other way.
    EXPECT_NEAR(fading.front().turn[0], 6, 1e-4);
    EXPECT_NEAR(fading.back().turn[0], 357, 1e-4);
    for (size_t i = 0; i < fading.size(); i++) {
        EXPECT_NEAR(fading[i].turn[0], 6 + 9 * (double)i, 1e-4) << "timer " << fading[i].timer;
        EXPECT_NEAR(fading[i].turn[1], -fading[i].turn[0], 1e-4) << "timer " << fading[i].timer;
    }
    // The words slide in, 32 units an update, and stand still from the 20th update on.
    for (size_t i = 1; i < shown.size(); i++) {
        double step = shown[i].timer <= 20 ? 32 : 0;
        EXPECT_NEAR(shown[i - 1].firstX - shown[i].firstX, step, 1e-3) << "timer " << shown[i].timer;
        EXPECT_NEAR(shown[i].secondX - shown[i - 1].secondX, step, 1e-3) << "timer " << shown[i].timer;
    }
}

TEST_F(Splash, ReducedMotionShowsItWholeFromTheFirstUpdate) {
    G.GameState = NoScreen;
    G.Ending = G.EndReason = 1;
    bool locked = false;
    std::vector<Frame> normal;
    for (int n = 0; n < 60; n++) normal.push_back(Step(&locked));
    const Frame& full = normal.back();   // timer 60: size 120, alpha 0.4, words in place

    G.FlushGame();
    G.Ending = G.EndReason = 1;
    G.Opt[OptLessMotion] = 1;
    Frame still = Step(&locked);
    EXPECT_EQ(still.timer, 1);
    EXPECT_NEAR(still.side[0], 12 * 240, 1e-3) << "twice the largest size of the motion";
    EXPECT_NEAR(still.turn[0], 360, 1e-4);
    EXPECT_NEAR(still.turn[1], -360, 1e-4);
    EXPECT_NEAR(still.alpha, 0.4 * 255, 1e-3);
    EXPECT_NEAR(still.firstX, full.firstX, 1e-3);
    EXPECT_NEAR(still.secondX, full.secondX, 1e-3);
}

TEST_F(Splash, TheCaptionSaysQuitGameOrGameOver) {
    G.GameState = NoScreen;
    bool locked = false;
    Frame caption[2];
    for (int reason : {1, -1}) {
        G.FlushGame();
        G.Ending = G.EndReason = reason;
        caption[reason == 1 ? 0 : 1] = Step(&locked);
    }
    // The font's frames are the character codes less 32: "Game" 39 65 77 69, "Over" 47 86 69 82,
    // "Quit" 49 85 73 84.
    const std::vector<int> gameOver = {39, 65, 77, 69, 47, 86, 69, 82}, quitGame = {49, 85, 73, 84, 39, 65, 77, 69};
    EXPECT_EQ(std::vector<int>(caption[0].frames, caption[0].frames + 8), gameOver);
    EXPECT_EQ(std::vector<int>(caption[1].frames, caption[1].frames + 8), quitGame);
}

}  // namespace
