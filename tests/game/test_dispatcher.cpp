// The order in which one update runs the screens, whatever each screen does: the pause re-read
// after the pause button, the overlay read afresh before each overlay, the particles last, and the
// pointer-down flag taken before the poll. Stand-ins take the screens' places in the dispatcher's
// table of screens; they note their names and change what a real screen would change. The
// dispatcher, the update and the poll are the game's.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "FakeInput.h"
#include "TestSupport.h"

namespace {

MyGame& G = ThisGame;

// What the stand-ins saw in one update, and the one change a chosen screen makes when it runs.
std::vector<std::string> Trace;
struct Act {
    std::string screen;   // empty: no screen acts
    int* member;
    int value;
} Acting;

void Ran(const char* screen) {
    Trace.push_back(screen);
    if (Acting.screen == screen) *Acting.member = Acting.value;
}

// The stand-ins; the play still drawn under a quit's splash and the return to the menu stay the
// game's own.
ScreenCalls StandIns() {
    ScreenCalls s = Screens;
    s.DoMenu = [](MyGame&) { Ran("DoMenu"); };
    s.DoGame = [](MyGame&) { Ran("DoGame"); };
    s.Ingame = [](MyGame&) { Ran("Ingame"); };
    s.PauseMenu = [](MyGame&) { Ran("PauseMenu"); };
    s.LoadGame = [](MyGame&) { Ran("LoadGame"); };
    s.Options = [](MyGame&) { Ran("Options"); };
    s.Credits = [](MyGame&) { Ran("Credits"); };
    s.RedefineKeys = [](MyGame&) { Ran("RedefineKeys"); };
    s.EnterYourName = [](MyGame&) { Ran("EnterYourName"); };
    s.DoParticles = [](MyGame&) { Ran("DoParticles"); };
    return s;
}

class Dispatcher : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testclock::Install();
        StartGameOnce();
        GameScreens = Screens;
        Screens = StandIns();
    }
    static void TearDownTestSuite() { Screens = GameScreens; }
    static inline ScreenCalls GameScreens;
    void SetUp() override {
        fakeinput::Install();
        G.LoadTo = 0;
        G.Ending = 0;
        G.EndTimer = 0;
        Trace.clear();
        Acting = {"", nullptr, 0};
    }
    void TearDown() override {
        fakeinput::Restore();
        G.GameState = StateMenu;
        G.Overlay = OverlayNone;
        G.Paused = 0;
    }
};

TEST_F(Dispatcher, ScreensRunInTheirOrderAndSeeWhatEarlierOnesChanged) {
    struct Case {
        const char* what;
        int state, overlay, paused;
        Act act;
        std::vector<std::string> ran;
    } cases[] = {
        {"title menu", StateMenu, OverlayNone, 0, {}, {"DoMenu", "DoParticles"}},
        {"an overlay opened by the menu runs in the same update", StateMenu, OverlayNone, 0,
         {"DoMenu", &G.Overlay, OverlayOptions}, {"DoMenu", "Options", "DoParticles"}},
        {"play", StateGame, OverlayNone, 0, {}, {"DoGame", "Ingame", "DoParticles"}},
        {"a pause from the pause button shows its menu in the same update", StateGame, OverlayNone, 0,
         {"Ingame", &G.Paused, 1}, {"DoGame", "Ingame", "PauseMenu", "DoParticles"}},
        {"paused", StateGame, OverlayNone, 1, {}, {"PauseMenu", "DoParticles"}},
        {"play goes on from the update after the pause menu closes", StateGame, OverlayNone, 1,
         {"PauseMenu", &G.Paused, 0}, {"PauseMenu", "DoParticles"}},
        {"an overlay hides the state screen", StateGame, OverlayRedefineKeys, 0, {},
         {"RedefineKeys", "DoParticles"}},
        {"an overlay opened by an earlier one runs in the same update", StateMenu, OverlayOptions, 0,
         {"Options", &G.Overlay, OverlayCredits}, {"Options", "Credits", "DoParticles"}},
        {"an overlay opened by a later one waits for the next update", StateMenu, OverlayCredits, 0,
         {"Credits", &G.Overlay, OverlayOptions}, {"Credits", "DoParticles"}},
        {"a closed overlay gives the state screen back from the next update", StateMenu,
         OverlayEnterYourName, 0, {"EnterYourName", &G.Overlay, OverlayNone}, {"EnterYourName", "DoParticles"}},
        {"start of a game", StateLoadGame, OverlayNone, 0, {}, {"LoadGame", "DoParticles"}},
        {"a state without a screen", 99, OverlayNone, 0, {}, {"DoParticles"}},
    };
    for (auto& c : cases) {
        G.GameState = c.state;
        G.Overlay = c.overlay;
        G.Paused = c.paused;
        Acting = c.act;
        Trace.clear();
        G.LoopTarget();
        EXPECT_EQ(Trace, c.ran) << c.what;
    }
}

// A game quit from the pause menu is over: under its splash the play takes no more turns, so
// nothing pressed can move, score or pause it; a game whose lives ran out plays on under its own.
TEST_F(Dispatcher, AQuitGameStandsStillUnderItsSplash) {
    struct Case {
        int ending;
        std::vector<std::string> ran;
    } cases[] = {
        {MyGame::EndQuit, {"DoParticles"}},
        {1, {"DoGame", "Ingame", "DoParticles"}},
    };
    for (auto& c : cases) {
        G.GameState = StateGame;
        G.Paused = 0;
        G.Ending = c.ending;
        Trace.clear();
        G.LoopTarget();
        EXPECT_EQ(Trace, c.ran) << "ending " << c.ending;
    }
}

// The flag the screens read is the pointer state of the previous poll, not of this update's.
TEST_F(Dispatcher, PointerDownIsThePressOfThePreviousPoll) {
    struct Step { bool down; int pointerDown; } steps[] = {
        {false, 0}, {true, 0}, {true, 1}, {false, 1}, {false, 0},
    };
    int n = 0;
    for (auto& s : steps) {
        fakeinput::State.mouse[GLFW_MOUSE_BUTTON_LEFT] = s.down;
        testclock::Now += 16;
        G.Update();
        EXPECT_EQ(G.PointerDown, s.pointerDown) << "update " << n++;
    }
}

}  // namespace
