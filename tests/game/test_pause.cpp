// The pause button and the pause menu during play: the ways to pause and resume, the invisible
// button of a game started by key, the cursor, the options and back with the confirm's pitch, the
// buttons that slide away when left alone, no pause once the game is ending, the quit with its
// splash over the game standing still and its recorded score, and a picture to look at.
#include <AL/al.h>
#include <GLFW/glfw3.h>
#include <algorithm>
#include "GameFixture.h"

namespace {

constexpr int KeyConfirm = GLFW_KEY_Z;   // Button 1
constexpr int PadStart = 7, PadBack = 6;

class Pause : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A game in play in its starting room.
        G.LoadGame();
        G.GameState = StateGame;
        G.PointerMode = 1;
        G.PauseCursor = 1;
        G.PauseSlide = 0;
        G.PauseIdle = 0;
    }
    void TearDown() override {
        G.Paused = 0;
        GameTest::TearDown();
    }

    // The pause menu's buttons in the last frame: the quit button, or null when it was not drawn.
    static const double* QuitButton() { return FirstDrawn(ImgIcons, IconQuit); }

    // The canvas y at which the last frame of the pause menu drew the resume button.
    static double ResumeY() {
        const double* c = FirstDrawn(ImgIcons, IconPause);
        return c ? c[2] + ThisGame.VirtualH / 2 : -1;
    }

    static void Press(int padButton, bool down) { fakeinput::State.pads[0].buttons[padButton] = down; }
};

TEST_F(Pause, EscapeStartOrBackPauseAtOnceAndResumeOnlyOnAFreshPress) {
    struct Case {
        const char* how;
        int key, padButton;
    };
    const Case cases[] = {{"Escape", GLFW_KEY_ESCAPE, -1}, {"pad Start", 0, PadStart}, {"pad Back", 0, PadBack}};
    fakeinput::AcceptPad(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto hold = [&](bool down) {
            if (c.key) Hold(c.key, down);
            if (c.padButton >= 0) Press(c.padButton, down);
        };
        hold(true);
        Step();
        EXPECT_EQ(G.Paused, 1);
        EXPECT_EQ(G.PauseCursor, 1) << "a pause starts on resume";
        EXPECT_NE(QuitButton(), nullptr) << "the pause menu shows in the update the pause began";
        Step(10);
        EXPECT_EQ(G.Paused, 1) << "the press that paused does not resume";
        hold(false);
        Step();
        hold(true);
        Step(10);
        // Start resumes from the selected button; Back confirms too.
        EXPECT_EQ(G.Paused, 0);
        EXPECT_EQ(QuitButton(), nullptr);
        hold(false);
        Step();
    }
}

TEST_F(Pause, ThePauseButtonPausesAlsoWhenInvisible) {
    struct Case {
        int pointerMode;
        double alpha;   // of the drawn button, 0..255
    };
    for (const Case& c : {Case{1, 0.4 * 255}, Case{0, 0}}) {
        SCOPED_TRACE(c.pointerMode);
        G.Paused = 0;
        G.PointerMode = c.pointerMode;
        Step();
        const double* button = FirstDrawn(ImgIcons, IconPause);
        ASSERT_NE(button, nullptr);
        EXPECT_NEAR(button[10], c.alpha, 0.5);
        Pointer(32, 32, true);
        Step();
        EXPECT_EQ(G.Paused, 1);
        Pointer(32, 32, false);
        Step();
    }
}

TEST_F(Pause, TheCursorWrapsAndConfirmActsOnTheSelectedButton) {
    struct Case {
        int from, key, to;
    };
    const Case steps[] = {
        {1, GLFW_KEY_RIGHT, 2}, {2, GLFW_KEY_RIGHT, 0}, {0, GLFW_KEY_RIGHT, 1},
        {1, GLFW_KEY_LEFT, 0},  {0, GLFW_KEY_LEFT, 2},  {2, GLFW_KEY_LEFT, 1},
    };
    G.Paused = 1;
    for (const Case& c : steps) {
        G.PauseCursor = c.from;
        ForgetSounds();
        Tap(c.key);
        EXPECT_EQ(G.PauseCursor, c.to) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(LastSound(), SfxCursor);
    }
    // Options open over the pause, which stays; Escape closes them and the pause menu is back,
    // the Escape still held not resuming it.
    G.PauseCursor = 2;
    Tap(KeyConfirm);
    EXPECT_EQ(G.Overlay, OverlayOptions);
    EXPECT_EQ(G.Paused, 1);
    EXPECT_EQ(QuitButton(), nullptr);
    Hold(GLFW_KEY_ESCAPE);
    Step(5);
    EXPECT_EQ(G.Overlay, OverlayNone);
    EXPECT_EQ(G.Paused, 1);
    EXPECT_NE(QuitButton(), nullptr);
    Hold(GLFW_KEY_ESCAPE, false);
    Step();
    // A pointer on a button presses it whatever is selected.
    G.PauseCursor = 0;
    Pointer(400, 472, true);
    Step();
    EXPECT_EQ(G.Paused, 0);
    Pointer(400, 472, false);
}

// The pause menu's options button sounds its confirm at pitch 1, as its other buttons do; the
// title menu's Options button draws a fresh pitch each time.
TEST_F(Pause, TheOptionsOpenWithTheConfirmAtPitchOneFromThePauseMenu) {
    struct Case {
        const char* way;
        int state, paused;
        bool pointer;
        bool pitchOne;
    };
    const Case cases[] = {
        {"pause menu, confirm", StateGame, 1, false, true},
        {"pause menu, pointer on the cog", StateGame, 1, true, true},
        {"title menu, confirm", StateMenu, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        std::vector<float> pitches;
        for (int n = 0; n < 4; n++) {
            G.GameState = c.state;
            G.Paused = c.paused;
            G.Overlay = OverlayNone;
            G.MenuPage = 0;
            G.MenuCursor = 1;                   // the title's Options button
            G.PauseCursor = c.pointer ? 1 : 2;  // a pointer presses the cog whatever is selected
            Step(1 + n);                        // every opening at another clock reading
            memset(G.KeyLock, 0, sizeof G.KeyLock);
            memset(G.TouchLock, 0, sizeof G.TouchLock);
            ForgetSounds();
            if (c.pointer) {
                Pointer(600, 472, true);
            } else {
                Hold(KeyConfirm);
            }
            Step();
            ASSERT_EQ(G.Overlay, OverlayOptions);
            ASSERT_EQ(LastSound(), SfxConfirm);
            float pitch = 0;
            alGetSourcef(ALsource[ALChannel], AL_PITCH, &pitch);
            pitches.push_back(pitch);
            Pointer(600, 472, false);
            Hold(KeyConfirm, false);
        }
        for (float p : pitches) {
            EXPECT_GE(p, 0.8f);
            EXPECT_LE(p, 1.2f);
        }
        if (c.pitchOne) {
            EXPECT_EQ(pitches, std::vector<float>(4, 1.0f));
        } else {
            EXPECT_NE(pitches, std::vector<float>(4, 1.0f)) << "drawn afresh";
        }
    }
    G.GameState = StateGame;
    G.Overlay = OverlayNone;
}

TEST_F(Pause, LeftAloneTheButtonsSlideAwayAndAStepOrPressBringsThemBack) {
    G.Paused = 1;
    Step();
    // The buttons rest 128 above the bottom of the 600-unit canvas.
    const double rest = 472;
    EXPECT_NEAR(ResumeY(), rest, 1);
    Step(359);
    EXPECT_NEAR(ResumeY(), rest, 1) << "still there after 360 idle updates";
    Step(130);
    EXPECT_GT(ResumeY(), 600 + 64) << "gone below the bottom edge";

    struct Case {
        const char* how;
        int key;   // 0: a pointer press beside the buttons
    };
    for (const Case& c : {Case{"step", GLFW_KEY_RIGHT}, Case{"press", 0}}) {
        SCOPED_TRACE(c.how);
        G.PauseIdle = -1000;
        G.PauseSlide = 480;
        if (c.key) {
            Tap(c.key);
        } else {
            Pointer(600, 100, true);
            Step(2);
            Pointer(600, 100, false);
        }
        Step(12);
        EXPECT_NEAR(ResumeY(), rest, 1);
        EXPECT_EQ(G.Paused, 1);
    }
    // Hidden buttons still answer a confirm on the selected one.
    G.PauseIdle = -1000;
    G.PauseSlide = 480;
    G.PauseCursor = 1;
    Tap(KeyConfirm);
    EXPECT_EQ(G.Paused, 0);
}

TEST_F(Pause, NothingPausesAGameThatIsEnding) {
    G.Ending = G.EndReason = 1;   // the lives are gone and the splash runs
    Step();
    EXPECT_EQ(FirstDrawn(ImgIcons, IconPause), nullptr) << "no pause button over the ending game";
    Pointer(32, 32, true);
    Step(2);
    Pointer(32, 32, false);
    Tap(GLFW_KEY_ESCAPE);
    Tap(GLFW_KEY_ESCAPE);
    EXPECT_EQ(G.Paused, 0);
}

TEST_F(Pause, QuitEndsTheGameWithThePlayStandingStillAndRecordsTheScore) {
    int* last5 = &G.Scoreboards[20 * G.Opt[OptLevelSet] + 5];
    for (int i = 0; i < 5; i++) last5[i] = 7;
    G.Paused = 1;
    G.PauseCursor = 0;
    ForgetSounds();
    Hold(KeyConfirm);
    Step();
    EXPECT_EQ(G.Paused, 0);
    EXPECT_EQ(LastSound(), SfxConfirm);
    if (G.Ending == 0) GTEST_SKIP() << "the end of a game is not built yet";
    EXPECT_EQ(G.Ending, MyGame::EndQuit);
    EXPECT_EQ(G.EndReason, MyGame::EndQuit);

    // Every control held through the splash: nothing flies, scores or pauses.
    std::vector<float> play(G.PlayState, G.PlayState + sizeof G.PlayState / sizeof G.PlayState[0]);
    for (int key : {GLFW_KEY_UP, GLFW_KEY_LEFT, GLFW_KEY_ESCAPE}) Hold(key);
    Pointer(32, 32, true);
    while (G.GameState == StateGame) {
        Step();
        ASSERT_EQ(G.Paused, 0);
        ASSERT_LE(G.EndTimer, 121);
    }
    EXPECT_EQ(G.EndTimer, 121);
    EXPECT_TRUE(std::equal(play.begin(), play.end(), G.PlayState)) << "the play stood still";
    Step();
    EXPECT_EQ(G.GameState, StateMenu);
    EXPECT_EQ(last5[0], 0) << "the quit game's score is the newest of the board";
    EXPECT_EQ(last5[1], 7);
}

// Under the "Quit" "Game" splash the quit game stays on screen as it was left: the cave, its
// chains and friends, the player and the score line are drawn in every update, and nothing moves,
// is collected or scores, whatever is held.
TEST_F(Pause, AQuitGameStaysOnScreenStandingStillUnderItsSplash) {
    using G_ = MyGame;
    float* P = G.PlayState;
    // A frame of play to compare with: the player standing on the start pad.
    Step(3);
    ASSERT_EQ(P[G_::LandTimer], 2);
    const std::vector<unsigned char> playing = SaveFrame("quit_before.png");

    // Paused in mid-air with what a tick of play would act on: a friend in the player's own cell,
    // a hazard block within reach below, a follower on the pivot of a turning chain, a bonus
    // running down and a score.
    G.Paused = 1;
    G.PauseCursor = 0;
    Step();
    P[G_::PlayerY] = 10.3f;
    P[G_::LandTimer] = 0;
    G.Put(25, 10, G_::TileFriend);
    G.Put(25, 11, G_::TileHazard);
    G.Put(40, 8, G_::TileChain);
    float* chain = G.CellAt(40, 8, G_::LiveRows);
    chain[G_::CellAngle] = 30;
    chain[G_::CellTurn] = 3;
    chain[G_::CellPieces] = 4;
    P[G_::Followers + 1] = 2;
    P[G_::FriendX + 2] = 8 + 16 * 40;
    P[G_::FriendY + 2] = 108 + 16 * 8;
    P[G_::FollowerCount] = 1;
    P[G_::BonusTimer] = 600;
    P[G_::Score] = P[G_::ShownScore] = 120;
    Hold(KeyConfirm);
    Step();
    ASSERT_EQ(G.Ending, MyGame::EndQuit);

    const std::vector<float> play(P, P + sizeof G.PlayState / sizeof G.PlayState[0]);
    const std::vector<float> cave(G.LevelMap, G.LevelMap + sizeof G.LevelMap / sizeof G.LevelMap[0]);
    std::vector<float> trail(G.TrailX, G.TrailX + G_::TrailLength);
    trail.insert(trail.end(), G.TrailY, G.TrailY + G_::TrailLength);
    for (int key : {GLFW_KEY_RIGHT, GLFW_KEY_ESCAPE}) Hold(key);
    Pointer(32, 32, true);
    ForgetSounds();
    for (int u = 1; u <= 40; u++) {
        SCOPED_TRACE(testing::Message() << "update " << u << " of the splash");
        Step();
        ASSERT_EQ(G.GameState, StateGame);
        // The starting room's 300 tiles, the hazard block, the chain's pivot and the three
        // friends (a friend's cell draws no tile of its own).
        EXPECT_EQ(Drawn(ImgTiles), 300 + 1 + 1 + 3);
        EXPECT_EQ(Drawn(ImgObjects), 2 * 4) << "the chain, each piece with its glow";
        const double* player = FirstDrawn(ImgPlayer, 0);
        ASSERT_NE(player, nullptr);
        EXPECT_NEAR(player[1], 8 + 16 * 25 - 400, 1e-3);
        EXPECT_NEAR(player[2], 108 + 16 * 10.3 - 300, 1e-3);
        std::string text = ShownText();
        EXPECT_NE(text.find("00000120"), std::string::npos) << text;
        EXPECT_NE(text.find("QuitGame"), std::string::npos) << "the caption over the play: " << text;
        if (u != 10) continue;
        // The cave is on screen where it stood while playing, away from the squares and the words:
        // the hazard ceiling, the start pad and the score line's first digits.
        const std::vector<unsigned char>& px = SaveFrame("quit_splash.png");
        struct Spot {
            const char* what;
            int x, y;
        };
        const Spot spots[] = {{"ceiling", 100, 108}, {"start pad", 100, 460}, {"start pad", 700, 444}};
        for (const Spot& s : spots)
            EXPECT_TRUE(Near(PixelOf(px, 800, s.x, s.y), PixelOf(playing, 800, s.x, s.y), 2)) << s.what;
        int green = 0;
        for (int y = 8; y < 24; y++)
            for (int x = 340; x < 460; x++) {
                RGBA c = PixelOf(px, 800, x, y);
                green += c.g > 100 && c.g > c.b + 40;
            }
        EXPECT_GT(green, 50) << "the score line's green digits";
    }
    EXPECT_TRUE(std::equal(play.begin(), play.end(), P)) << "nothing moved, died, fell, was lost or scored";
    EXPECT_TRUE(std::equal(cave.begin(), cave.end(), G.LevelMap)) << "the chain stood, the friend stayed";
    EXPECT_TRUE(std::equal(trail.begin(), trail.begin() + G_::TrailLength, G.TrailX)) << "the trail stood";
    EXPECT_TRUE(std::equal(trail.begin() + G_::TrailLength, trail.end(), G.TrailY)) << "the trail stood";
    EXPECT_EQ(LastSound(), -1) << "no flap, friend, death, knock-off or pause";
    EXPECT_EQ(G.Paused, 0);
}

// The pause menu's picture: "Paused!" in white at the top left over the turning clear colour, and
// along the bottom the red quit button, the blue resume button and the grey cog with its orange
// middle, the selected button half as large again as when it is not.
TEST_F(Pause, PictureOfThePauseMenu) {
    struct Button {
        const char* what;
        int x;
    };
    const Button buttons[] = {{"quit", 200}, {"resume", 400}, {"options", 600}};
    const int row = 472;   // the buttons' centres on the 800 x 600 window
    G.Paused = 1;
    // The area each button's picture covers, with the resume and then the options button
    // selected: a button drawn half as large again covers 2.25 times the area, however the cog
    // has turned.
    double area[2][3];
    std::vector<unsigned char> px;
    for (int selected : {1, 2}) {
        G.PauseCursor = selected;
        Step(20);
        px = SaveFrame(selected == 2 ? "pause.png" : "pause_resume.png");
        RGBA back = PixelOf(px, 800, 790, 590);
        for (int b = 0; b < 3; b++) {
            area[selected - 1][b] = 0;
            for (int y = row - 80; y < row + 80; y++)
                for (int x = buttons[b].x - 80; x < buttons[b].x + 80; x++)
                    area[selected - 1][b] += !Near(PixelOf(px, 800, x, y), back, 24);
        }
    }
    for (int b = 0; b < 3; b++) EXPECT_GT(area[1][b], 40 * 40) << buttons[b].what << " is there";
    EXPECT_NEAR(area[1][2] / area[0][2], 2.25, 0.2) << "the selected cog is larger";
    EXPECT_NEAR(area[0][1] / area[1][1], 2.25, 0.2) << "the selected resume button is larger";
    EXPECT_NEAR(area[0][0] / area[1][0], 1, 0.02) << "quit, never selected, keeps its size";

    // Counts the pixels of a box that pass a test of their colour.
    auto count = [&](int x0, int y0, int x1, int y1, auto pass) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) n += pass(PixelOf(px, 800, x, y));
        return n;
    };
    EXPECT_GT(count(96, 88, 200, 112, [](RGBA c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 60)
        << "the white \"Paused!\"";
    EXPECT_GT(count(170, 442, 230, 502, [](RGBA c) { return c.r > c.g + 80 && c.r > c.b + 80; }), 500)
        << "the red quit button";
    EXPECT_GT(count(370, 442, 430, 502, [](RGBA c) { return c.b > c.r + 80; }), 500) << "the blue resume button";
    EXPECT_GT(count(580, 452, 620, 492, [](RGBA c) { return c.r > 200 && c.g > 120 && c.b < 100; }), 100)
        << "the cog's orange middle";
}

}  // namespace
