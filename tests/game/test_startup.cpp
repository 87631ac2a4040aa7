// What the game's start-up leaves for the player and the loop to find: the window with the game's
// title, the default bindings in the table, the default settings as the first scheduler pass hands
// them to the core, and a first update that is a loading step. Also the home folder taken from
// the program's path.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "TestSupport.h"
#include "backend/BackendState.h"

namespace {

MyGame& G = ThisGame;

// The X windows on this test's X server whose title is exactly `title`.
int WindowsTitled(const char* title) {
    std::string cmd = std::string("env -u LD_PRELOAD xdotool search --name '^") + title + "$' | wc -l";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    int n = -1;
    if (fscanf(p, "%d", &n) != 1) n = -1;
    pclose(p);
    return n;
}

// Whether `code` is among the bindings of virtual button `button`.
bool Bound(int button, int code) {
    for (int row = 0; row < 64; row++)
        if (G.KeyValue(button, row) == code) return true;
    return false;
}

TEST(Startup, LeavesTheGameReadyToLoadWithTheDefaultSettings) {
    remove("Settings.sav");   // a file from an earlier run would replace the defaults
    testclock::Install();
    StartGameOnce();

    EXPECT_EQ(WindowsTitled("Bumblesquawk Zib - Beta2"), 1);
    ASSERT_TRUE(ASys.HasWindow());
    int w = 0, h = 0;
    glfwGetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);

    // The keys a new player reaches for are bound.
    struct Binding { int button, code; } bindings[] = {
        {BtnUp, GLFW_KEY_UP}, {BtnRight, GLFW_KEY_RIGHT}, {BtnDown, GLFW_KEY_DOWN},
        {BtnLeft, GLFW_KEY_LEFT}, {BtnUp, GLFW_KEY_W}, {Btn1, GLFW_KEY_Z}, {Btn1, GLFW_KEY_SPACE},
        {Btn1, GLFW_KEY_ENTER}, {BtnStart, GLFW_KEY_ESCAPE}, {BtnBack, GLFW_KEY_BACKSPACE},
    };
    for (auto& b : bindings) EXPECT_TRUE(Bound(b.button, b.code)) << "button " << b.button << ", key " << b.code;

    // The first pass of the loop: the default volumes and overscan reach the core, and the update
    // it runs at once is a loading step, which draws the loading screen.
    G.Active = 1;
    G.NextUpdate = G.NextRender = G.Mills();
    int step = G.LoadTo;
    ASSERT_GE(step, 1) << "start-up leaves the assets to the loader";
    testing::internal::CaptureStdout();
    G.KeepAlive();
    testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(G.SFXVol, 0.7f);
    EXPECT_FLOAT_EQ(G.MusicVol, 0.7f);
    EXPECT_FLOAT_EQ(G.Overscan, 0.0f);
    EXPECT_EQ(G.LoadTo, step + 1);
    ASSERT_GT(DrawToRT, 0);
    EXPECT_EQ(DrawR[0], KindFan);
}

TEST(Home, FolderOfTheProgramPath) {
    struct Case { const char* path; const char* home; } cases[] = {
        {"bumblesquawk", "."},
        {"./bumblesquawk", "."},
        {"/usr/games/bumblesquawk", "/usr/games"},
        {"C:\\Games\\Zib\\zib.exe", "C:\\Games\\Zib"},
        {"a/b\\c", "a/b"},
        {"a\\b/c", "a\\b"},
        {"/bumblesquawk", ""},
        {".", "."},
    };
    for (auto& c : cases) {
        G.SetHome(c.path);
        EXPECT_STREQ(G.home, c.home) << c.path;
    }
    std::string deep = "/" + std::string(5000, 'd') + "/game";
    G.SetHome(deep.c_str());
    EXPECT_EQ(strlen(G.home), sizeof G.home - 1);
    G.SetHome("./bumblesquawk");
}

}  // namespace
