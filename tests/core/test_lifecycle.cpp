// The core's per-update and per-render calls in a real window, with a stepped clock and a
// hand-filled key state: the framework keys and the quit requests, the screenshot path, the rate
// counters and the frame-rate line, the hand-over of the draw list, and the clock calls.
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include "CoreSupport.h"
#include "FakeInput.h"

namespace {

VELKCore& G = TestCore;

// One render; the canvas size it works out goes where a game keeps it.
float CanvasW = 0, CanvasH = 0;
void Render() { G.RenderGame(CanvasW, CanvasH); }

class Lifecycle : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("TZ", "UTC", 1);
        tzset();
        testclock::Install();
        // Run as a background job of a script, the program starts with Ctrl+C ignored, which the
        // core would keep; these tests want the signals a program started from a terminal gets.
        for (int sig : EndingSignals) signal(sig, SIG_DFL);
        StartCoreOnce();
    }
    void SetUp() override { fakeinput::Install(); }
    void TearDown() override {
        fakeinput::Restore();
        G.GameBreak = 0;
        EndSignalled = 0;
    }
    static constexpr int EndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
    static void Poll(int key, bool down) {
        fakeinput::State.keys[key] = down;
        G.PollInput(0);
    }
};

TEST_F(Lifecycle, HoldingFOneOrFTwoTogglesItsModeOnce) {
    struct Case { int key; int* mode; } cases[] = {
        {GLFW_KEY_F1, &G.DebugMode}, {GLFW_KEY_F2, &G.ScreenshotMode}};
    for (auto& c : cases) {
        *c.mode = 0;
        Poll(c.key, false);
        for (int i = 0; i < 4; i++) Poll(c.key, true);
        EXPECT_EQ(*c.mode, 1) << "key " << c.key;
        Poll(c.key, false);
        EXPECT_EQ(*c.mode, 1) << "key " << c.key;
        Poll(c.key, true);
        EXPECT_EQ(*c.mode, 0) << "key " << c.key;
        Poll(c.key, false);
    }
}

TEST_F(Lifecycle, FFourOrTheCloseButtonAskToQuitAndTheRequestStays) {
    struct Case { int key; int close; } cases[] = {{GLFW_KEY_F4, 0}, {0, 1}};
    for (auto& c : cases) {
        G.GameBreak = 0;
        Poll(GLFW_KEY_F4, false);
        EXPECT_EQ(G.GameBreak, 0);
        fakeinput::State.closeRequested = c.close;
        if (c.key) fakeinput::State.keys[c.key] = 1;
        G.PollInput(0);
        EXPECT_EQ(G.GameBreak, 1) << "key " << c.key << ", close " << c.close;
        memset(fakeinput::State.keys, 0, sizeof fakeinput::State.keys);
        fakeinput::State.closeRequested = 0;
        G.PollInput(0);
        EXPECT_EQ(G.GameBreak, 1) << "nothing in the core takes the request back";
    }
}

TEST_F(Lifecycle, SignalsThatEndAProgramAskToQuitAtTheNextPollAndTheRequestStays) {
    for (int sig : EndingSignals) {
        G.GameBreak = 0;
        EndSignalled = 0;
        Poll(GLFW_KEY_F4, false);
        ASSERT_EQ(raise(sig), 0);   // uncaught, it ends the test program here
        EXPECT_EQ(G.GameBreak, 0) << "the handler only leaves word for the poll";
        G.PollInput(0);
        EXPECT_EQ(G.GameBreak, 1) << strsignal(sig);
        G.GameBreak = 0;
        G.PollInput(0);
        EXPECT_EQ(G.GameBreak, 1) << strsignal(sig) << ": asked once, the end stays asked";
    }
}

TEST_F(Lifecycle, ASignalDuringARestEndsTheRestAndAsksToQuit) {
    // Without the focus the loop sleeps 150 ms between polls: the quit must not wait for them.
    testclock::Restore();
    timer_t timer;
    sigevent ev = {};
    ev.sigev_notify = SIGEV_SIGNAL;
    ev.sigev_signo = SIGTERM;
    ASSERT_EQ(timer_create(CLOCK_MONOTONIC, &ev, &timer), 0);
    itimerspec in20ms = {};
    in20ms.it_value.tv_nsec = 20 * 1000000;
    ASSERT_EQ(timer_settime(timer, 0, &in20ms, nullptr), 0);
    long long start = RealMonotonicMs();
    G.Rest(900);
    long long rested = RealMonotonicMs() - start;
    timer_delete(timer);
    testclock::Install();
    EXPECT_LT(rested, 450) << "a 900 ms rest, cut 20 ms in";
    EXPECT_EQ(G.GameBreak, 1);

    int slept = testclock::Slept;
    G.Rest(150);
    EXPECT_EQ(testclock::Slept, slept) << "once the end was asked, the loop rests no more";
}

TEST_F(Lifecycle, ActiveFollowsTheFocus) {
    for (int focused : {0, 1}) {
        fakeinput::State.focused = focused;
        G.PollInput(0);
        EXPECT_EQ(G.Active, focused ? 1 : -1);
    }
}

TEST_F(Lifecycle, EveryPollNamesTheNextScreenshotAfterTheHomeFolderAndTheTime) {
    testclock::Wall = 1520240823;   // 5 March 2018, 09:07:03
    std::string longHome(sizeof G.home - 1, 'h');
    for (std::string home : {std::string("/srv/zib"), longHome}) {
        snprintf(G.home, sizeof G.home, "%s", home.c_str());
        G.PollInput(0);
        EXPECT_EQ(std::string(ASys.ScreenshotName), home + "/Screenshot_552_2018-03-05_09-07-03.png");
    }
    snprintf(G.home, sizeof G.home, ".");
}

TEST_F(Lifecycle, RateCountersCloseEachSecondAndTheLineShowsFiftyNineAsSixty) {
    // Each second's count includes the call that closes it; 59 is shown as 60 while the line is
    // drawn, and only then.
    struct Case { bool render; int calls, debug, shown; } cases[] = {
        {false, 58, 1, 58}, {false, 59, 1, 60}, {false, 61, 1, 61}, {false, 59, 0, 59},
        {true, 58, 1, 58}, {true, 59, 1, 60}, {true, 61, 1, 61}, {true, 59, 0, 59}};
    for (auto& c : cases) {
        auto count = [&] { c.render ? Render() : G.PollInput(0); };
        int& published = c.render ? G.RenderCount : G.UpdateCount;
        testclock::Now += 5000;   // far from the last closing
        count();                  // closes the old second
        int stale = published;
        for (int i = 0; i < c.calls - 2; i++) count();
        testclock::Now += 999;
        count();
        SCOPED_TRACE(testing::Message() << (c.render ? "renders " : "updates ") << c.calls);
        EXPECT_EQ(published, stale) << "the second is not over yet";
        testclock::Now += 1;
        count();
        EXPECT_EQ(published, c.calls);
        G.DebugMode = c.debug;
        G.BufferGame();
        EXPECT_EQ(published, c.shown);
    }
    // A clock that goes back by a second or more closes the second at once.
    testclock::Now += 5000;
    G.PollInput(0);
    int stale = G.UpdateCount;
    G.PollInput(0);
    testclock::Now -= 999;
    G.PollInput(0);
    EXPECT_EQ(G.UpdateCount, stale);
    testclock::Now -= 1;
    G.PollInput(0);
    EXPECT_EQ(G.UpdateCount, 3);
    G.DebugMode = 0;
}

TEST_F(Lifecycle, TheFrameRateLineLiesEightUnitsAboveTheBottomEdge) {
    int font = ASys.FontImage, frames = ASys.iFrames[51];
    ASys.FontImage = 51;
    ASys.iFrames[51] = 96;
    // The canvas heights: 600; 800 / (10 / 3) = 240; 512 / 0.3 = 1706.67 less the 32-unit trim.
    // Size 0.5 is held in the drawing state as 0.5 / (2 / view width): 200 on the 800-unit canvas,
    // 128 on the 512-unit one; times the image scale (1 or 1.5625) each glyph is 200 units.
    struct Case { float viewWidth, aspect; int bump; float y, imageScale, size; } cases[] = {
        {800, 800.0f / 600.0f, 0, 592, 1, 200}, {800, 1000.0f / 300.0f, 2, 232, 1, 200},
        {512, 300.0f / 1000.0f, 1, 1666.6667f, 1.5625f, 128}};
    // White, unturned, at half size from 8 + 7: a 15-wide letter moves the pen on by 7, a digit
    // (16) by 7.5 and the 'l' (5) by 2.
    const char* text = "Update 60fps - Render 61fps - Polys 123";
    const double x[] = {15,  22,  29,  36,  43,  50,  57,  64,  71.5, 79,  86,  93,  100,
                        107, 114, 121, 128, 135, 142, 149, 156, 163,  170, 177.5, 185, 192,
                        199, 206, 213, 220, 227, 234, 241, 243, 250,  257, 264, 271.5, 279};
    ASSERT_EQ(sizeof x / sizeof x[0], strlen(text));
    for (auto& c : cases) {
        ASys.ViewWidth = c.viewWidth;
        ASys.ImageScale = c.imageScale;
        ASys.Aspect = c.aspect;
        ViewScale = 2 / c.viewWidth;
        iBump = c.bump;
        G.UpdateCount = 59;
        G.RenderCount = 61;
        G.PolyCountR = 123;
        G.DebugMode = 1;
        ASys.DrawTo = 0;
        G.BufferGame();
        SCOPED_TRACE(testing::Message() << "view width " << c.viewWidth << ", bump " << c.bump);
        ASSERT_EQ(DrawToRT, (int)strlen(text));
        const double state[16] = {255, 255, 255, 255, 255, 255, 255, 255, 0, 0.5, 0, c.size, -c.size, 0, 0, 0};
        for (int i = 0; text[i]; i++) {
            const double* g = &DrawR[i * DrawCommandSize];
            EXPECT_EQ(g[0], KindImage) << i;
            EXPECT_EQ(g[28], 51) << i;
            EXPECT_EQ(g[29], text[i] - 32) << i;
            EXPECT_NEAR(g[1] + rw2, x[i], 1e-3) << i;
            EXPECT_NEAR(g[2] + rh2, c.y, 1e-3) << i;
            EXPECT_NEAR(g[3], 200, 1e-3) << i;
            EXPECT_NEAR(g[4], -200, 1e-3) << i;
            for (int s = 0; s < 16; s++) EXPECT_NEAR(g[10 + s], state[s], 1e-3) << i << " slot " << 10 + s;
        }
    }
    // Without the line an update that drew nothing publishes an empty list.
    G.DebugMode = 0;
    ASys.DrawTo = 0;
    G.BufferGame();
    EXPECT_EQ(DrawToRT, 0);
    ASys.FontImage = font;
    ASys.iFrames[51] = frames;
    Render();
    Render();
}

TEST_F(Lifecycle, HandOverPublishesTheListAndStartsTheNextInBlendOne) {
    G.DebugMode = 0;
    ASys.DrawTo = 0;
    G.ResetDraw();
    for (int i = 0; i < 3; i++) G.Rect(100 + i, 100, 10, 10);
    G.SetBlend(2);
    G.BufferGame();
    EXPECT_EQ(DrawToRT, 4) << "three rectangles and the blend command";
    EXPECT_EQ(ASys.DrawTo, 0);
    EXPECT_EQ(ASys.CurBlend, 1);
    EXPECT_EQ(G.PolyCountR, ASys.PolyCount);
    G.SetBlend(1);
    EXPECT_EQ(ASys.DrawTo, 0) << "the next update's first blend one appends nothing";
    G.BufferGame();
}

TEST_F(Lifecycle, RestSleepsOnlyBelowASecondAndSetNumRestartsTheClock) {
    struct Case { int ms, slept; } cases[] = {
        {150, 150}, {1, 1}, {999, 999}, {0, 0}, {-5, 0}, {1000, 0}, {5000, 0}};
    for (auto& c : cases) {
        int before = testclock::Slept;
        G.Rest(c.ms);
        EXPECT_EQ(testclock::Slept - before, c.slept) << c.ms;
    }
    testclock::Now += 777;
    G.SetNum(7);
    EXPECT_EQ(G.Mills(), 0);
    EXPECT_EQ(G.GetNum(), 7);
    EXPECT_EQ(G.StartTick(), (int)testclock::Now);
    testclock::Now += 25;
    EXPECT_EQ(G.Mills(), 25);
    G.SetNum(552);
}

}  // namespace
