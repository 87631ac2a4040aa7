// The backend's window in a real X server: centred on the primary monitor at every re-creation,
// its viewport and input modes, the switch to full screen and back with its log lines, and the
// window library's errors on standard error.
#include <gtest/gtest.h>
#include <string>
#include "BackendSupport.h"
#include "backend/BackendState.h"

namespace {

class Window : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartBackendOnce(); }

    static const GLFWvidmode* Mode() { return glfwGetVideoMode(glfwGetPrimaryMonitor()); }

    // The tests run on an X server of their own with one 1280 x 1024 screen (with_display.sh).
    static void ExpectTestScreen() {
        ASSERT_EQ(Mode()->width, 1280);
        ASSERT_EQ(Mode()->height, 1024);
    }

    // Size, position, viewport and input modes of a w x h window centred at (left, top).
    static void ExpectCentredWindow(int w, int h, int left, int top) {
        ExpectTestScreen();
        ASSERT_TRUE(ASys.HasWindow());
        int x = -1, y = -1, ww = 0, wh = 0;
        glfwGetWindowPos(window, &x, &y);
        glfwGetWindowSize(window, &ww, &wh);
        EXPECT_EQ(ww, w);
        EXPECT_EQ(wh, h);
        EXPECT_EQ(x, left);
        EXPECT_EQ(y, top);
        EXPECT_EQ(glfwGetWindowMonitor(window), nullptr);
        EXPECT_EQ(ASys.CanvasWidth, w);
        EXPECT_EQ(ASys.CanvasHeight, h);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), std::vector<GLint>({0, 0, w, h}));
        EXPECT_EQ(glfwGetCurrentContext(), window);
        EXPECT_EQ(glfwGetInputMode(window, GLFW_CURSOR), GLFW_CURSOR_NORMAL);
        EXPECT_EQ(glfwGetInputMode(window, GLFW_STICKY_KEYS), GLFW_FALSE);
        EXPECT_EQ(glfwGetInputMode(window, GLFW_STICKY_MOUSE_BUTTONS), GLFW_FALSE);
    }

    // The numbered log lines a call prints, without their numbers.
    template <class F> static std::vector<std::string> Logged(F call) {
        testing::internal::CaptureStdout();
        int before = DebugMessages;
        call();
        std::string out = testing::internal::GetCapturedStdout();
        std::vector<std::string> lines;
        size_t at = 0;
        for (int n = before + 1; n <= DebugMessages; n++) {
            char number[32];
            snprintf(number, sizeof number, "% 8i> ", n);
            size_t start = out.find(number, at);
            if (start == std::string::npos) break;
            size_t end = out.find('\n', start);
            lines.push_back(out.substr(start + strlen(number), end - start - strlen(number)));
            at = end;
        }
        return lines;
    }
};

TEST_F(Window, TheGameWindowOpensCentredAtEightHundredBySixHundred) {
    ExpectCentredWindow(800, 600, 240, 212);   // 640 - 400, 512 - 300
    EXPECT_EQ(isFullscreen, 0);
}

TEST_F(Window, EverySetScreenMakesANewCentredWindow) {
    // Half the screen less half the window, each half cut to a whole number: 801 / 2 is 400.
    struct Case { int w, h, x, y; } cases[] = {
        {256, 128, 512, 448}, {801, 601, 240, 212}, {640, 480, 320, 272}, {800, 600, 240, 212}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(Logged([&] { ASys.SetScreen(c.w, c.h); }), std::vector<std::string>({"Opened Window"}));
        ExpectCentredWindow(c.w, c.h, c.x, c.y);
    }
}

TEST_F(Window, FullScreenAndBackEachReplaceTheWindow) {
    EXPECT_EQ(Logged([] { ASys.FlipFull(); }), std::vector<std::string>({"Opened Fullscreen"}));
    EXPECT_EQ(isFullscreen, 1);
    ASSERT_TRUE(ASys.HasWindow());
    EXPECT_EQ(glfwGetWindowMonitor(window), glfwGetPrimaryMonitor());
    int w = 0, h = 0;
    glfwGetWindowSize(window, &w, &h);
    ExpectTestScreen();
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 1024);
    // Until the next render measures the framebuffer the requested size stands.
    EXPECT_EQ(ASys.CanvasWidth, 800);
    EXPECT_EQ(ASys.CanvasHeight, 600);

    EXPECT_EQ(Logged([] { ASys.FlipFull(); }), std::vector<std::string>({"Opened Window"}));
    EXPECT_EQ(isFullscreen, 0);
    ExpectCentredWindow(800, 600, 240, 212);
}

TEST_F(Window, LibraryErrorsGoToStandardErrorOneLineEach) {
    testing::internal::CaptureStderr();
    glfwWindowHint(0x7fff1234, 0);   // not a hint the library knows
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(err.rfind("Error: ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_NE(err.find("7FFF1234"), std::string::npos) << "the library's description: " << err;
}

}  // namespace
