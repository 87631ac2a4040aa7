// The input poll on the real window under Xvfb: keys and the mouse sent with xdotool reach the
// play keys, a virtual button and pointer record 0; the cursor can be parked; the window presets
// and the full-screen key re-create the window; without a window the poll touches none.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include "FakeInput.h"
#include "BackendSupport.h"

// xdotool runs without this program's preloads (the sanitizer runtime would judge it too).
static int Xdo(const std::string& args) { return system(("env -u LD_PRELOAD xdotool " + args).c_str()); }

// The backend's window: the only window on this test's X server.
static std::string WindowId() {
    std::string id;
    std::string search = std::string("env -u LD_PRELOAD xdotool search --name '") + BackendTestTitle + "' | tail -1";
    FILE* p = popen(search.c_str(), "r");
    if (!p) return id;
    char line[64] = {};
    if (fgets(line, sizeof line, p)) id = std::to_string(strtoul(line, nullptr, 10));
    pclose(p);
    return id;
}

// Pumps the window events and polls until the condition holds; false after two seconds.
static bool PollUntil(const std::function<bool()>& done) {
    for (int n = 0; n < 200; n++) {
        glfwWaitEventsTimeout(0.01);
        ASys.PollInputB(0);
        if (done()) return true;
    }
    return false;
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        StartBackendOnce();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(Xdo("windowfocus --sync " + WindowId()), 0);
    }
};

TEST_F(RealWindow, HeldKeyReachesItsPlayKeyAndVirtualButton) {
    ASys.ClearKeys();
    ASys.DefineKey(0, GLFW_KEY_W);
    ASSERT_EQ(Xdo("keydown w"), 0);
    bool seen = PollUntil([] { return ASys.Button[PlayKeyUp] == 1; });
    EXPECT_TRUE(seen);
    EXPECT_EQ(ASys.Keyv[0], 1.0f);
    EXPECT_EQ(ASys.Button[PlayKeyUp], 1);
    EXPECT_EQ(ASys.Button[PlayKeyFocus], 1);
    ASSERT_EQ(Xdo("keyup w"), 0);
    EXPECT_TRUE(PollUntil([] { return ASys.Button[PlayKeyUp] == 0; }));
    EXPECT_EQ(ASys.Keyv[0], 0.0f);
}

TEST_F(RealWindow, MouseReachesPointerRecordZero) {
    ASys.CanvasWidth = 800;
    ASys.CanvasHeight = 600;
    ASys.ViewWidth = 800;
    ASys.offx = 400;
    ASys.offy = 300;
    SetOverscanScale(0, ASys.Aspect);
    ASSERT_EQ(Xdo("mousemove --window " + WindowId() + " 200 150"), 0);
    EXPECT_TRUE(PollUntil([] { return ASys.Touch[0][1] == 200 && ASys.Touch[0][2] == 150; }));
    ASSERT_EQ(Xdo("mousedown 1"), 0);
    EXPECT_TRUE(PollUntil([] { return ASys.Touch[0][5] == 1; }));
    EXPECT_GE(ASys.Touch[0][7], 1);
    ASSERT_EQ(Xdo("mouseup 1"), 0);
    EXPECT_TRUE(PollUntil([] { return ASys.Touch[0][5] == 0; }));
    EXPECT_EQ(ASys.Touch[0][7], 0);
}

TEST_F(RealWindow, BumpCursorParksItRightOfTheWindow) {
    ASys.CanvasWidth = 800;
    ASys.CanvasHeight = 600;
    ASys.BumpCursorSys();
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    EXPECT_EQ(x, 816);
    EXPECT_EQ(y, 300);
}

TEST_F(RealWindow, QWithADigitResizesTheWindow) {
    struct Case { int digit, also, modeW, modeH, w, h; } cases[] = {   // also: a second digit
        {3, 0, 1920, 1080, 714, 952},
        {6, 0, 1920, 1080, 1918, 888},
        {6, 0, 2560, 1080, 2056, 952},
        {1, 0, 1280, 1024, 1194, 896},
        // 6 lowers the height for the narrow 7 too, which comes last: 888 x 0.4618 = 410.07.
        {6, 7, 1920, 1080, 410, 888},
    };
    for (auto& c : cases) {
        fakeinput::Install();
        fakeinput::State.modeW = c.modeW;
        fakeinput::State.modeH = c.modeH;
        fakeinput::State.keys[GLFW_KEY_Q] = 1;
        fakeinput::State.keys[GLFW_KEY_0 + c.digit] = 1;
        fakeinput::State.keys[GLFW_KEY_0 + c.also] = c.also != 0;
        isFullscreen = 1;
        ASys.PollInputB(0);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(isFullscreen, 0) << c.digit;
        int w = 0, h = 0;
        glfwGetWindowSize(window, &w, &h);
        EXPECT_EQ(w, c.w) << c.digit;
        EXPECT_EQ(h, c.h) << c.digit;
        EXPECT_EQ(ASys.CanvasWidth, c.w) << c.digit;
        EXPECT_EQ(ASys.CanvasHeight, c.h) << c.digit;
    }
    fakeinput::Restore();
    ASys.SetScreen(800, 600);
}

TEST_F(RealWindow, HeldF11TogglesFullScreenAtEveryPoll) {
    fakeinput::Install();
    fakeinput::State.keys[GLFW_KEY_F11] = 1;
    ASys.PollInputB(0);
    EXPECT_EQ(isFullscreen, 1);
    EXPECT_EQ(ASys.Button[PlayKeyF11], 1);
    ASys.PollInputB(0);
    EXPECT_EQ(isFullscreen, 0);
    fakeinput::Restore();
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    glfwGetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
}

TEST_F(RealWindow, WithoutAWindowThePollTouchesNone) {
    GLFWwindow* kept = window;
    window = nullptr;
    ASys.Touch[0][1] = 55;
    ASys.PollInputB(0);
    ASys.BumpCursorSys();
    EXPECT_EQ(ASys.Button[PlayKeyFocus], -1);
    EXPECT_EQ(ASys.Button[PlayKeyQuit], 0);
    EXPECT_EQ(ASys.Touch[0][1], 55.0f);
    EXPECT_EQ(ASys.AnyKey(), -1);
    window = kept;
}
