// A started and loaded game for the tests of its screens: the stepped clock, the key state a test
// fills by hand, the generated assets in the scratch folder's Data/552, every loading step run
// once, and helpers that hold keys, run whole updates and save the last published frame as a PNG.
#pragma once

#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <filesystem>
#include "FakeInput.h"
#include "RenderSupport.h"
#include "TestSupport.h"

class GameTest : public ::testing::Test {
protected:
    static constexpr int UpdateMs = 16;
    MyGame& G = ThisGame;

    static void SetUpTestSuite() {
        namespace fs = std::filesystem;
        if (!fs::exists("Data/552")) {
            fs::create_directories("Data");
            fs::copy(VELK_TEST_DATA, "Data/552", fs::copy_options::recursive);
        }
        testclock::Install();
        fakeinput::Install();
        StartGameOnce();
        // One render gives the canvas its 800 x 600 size; then the loader runs to its end.
        ThisGame.Render();
        while (ThisGame.LoadTo >= 1) Step();
    }

    // Every test starts on the title menu with no overlay, an empty game and free latches, and
    // with the default bindings (the fake key state starts from an empty binding table).
    void SetUp() override {
        fakeinput::Install();
        G.KeyDefaults();
        G.GameState = StateMenu;
        G.Overlay = OverlayNone;
        G.MenuPage = 0;
        G.FlushGame();
        memset(G.KeyLock, 0, sizeof G.KeyLock);
        memset(G.TouchLock, 0, sizeof G.TouchLock);
    }

    void TearDown() override { fakeinput::Restore(); }

    // n whole updates, the clock stepped by `ms` (one update's time unless given) before each.
    static void Step(int n = 1, int ms = UpdateMs) {
        for (int i = 0; i < n; i++) {
            testclock::Now += ms;
            ThisGame.Update();
        }
    }

    // Holds or lets go of a key by its GLFW key code; the next update's poll sees it.
    static void Hold(int key, bool down = true) { fakeinput::State.keys[key] = down ? 1 : 0; }

    // A press seen by one update and a release seen by the next.
    static void Tap(int key) {
        Hold(key);
        Step();
        Hold(key, false);
        Step();
    }

    // The mouse at canvas position (x, y) of the 800 x 600 window, its left button up or down.
    static void Pointer(float x, float y, bool down) {
        fakeinput::State.cursorX = x;
        fakeinput::State.cursorY = y;
        fakeinput::State.mouse[0] = down ? 1 : 0;
    }

    // The characters of every glyph of the font in the last published frame, in drawing order.
    static std::string ShownText() {
        std::string s;
        for (int i = 0; i < DrawToRT; i++) {
            const double* c = &DrawR[i * DrawCommandSize];
            if (c[0] == KindImage && (int)c[28] == ImgFont) s += (char)(32 + (int)c[29]);
        }
        return s;
    }

    // Image commands of slot `img` in the last published frame; of one frame when `frame` >= 0.
    static int Drawn(int img, int frame = -1) {
        int n = 0;
        for (int i = 0; i < DrawToRT; i++) {
            const double* c = &DrawR[i * DrawCommandSize];
            n += c[0] == KindImage && (int)c[28] == img && (frame < 0 || (int)c[29] == frame);
        }
        return n;
    }

    // The first command of the last published frame that draws `frame` of image `img`, or null.
    // Its positions are measured from the canvas centre.
    static const double* FirstDrawn(int img, int frame) {
        for (int i = 0; i < DrawToRT; i++) {
            const double* c = &DrawR[i * DrawCommandSize];
            if (c[0] == KindImage && c[28] == img && c[29] == frame) return c;
        }
        return nullptr;
    }

    // The sound effect started last; -1 after ForgetSounds() until another one starts.
    static void ForgetSounds() { ALsourcebuffer[ALChannel] = -1; }
    static int LastSound() { return ALsourcebuffer[ALChannel]; }

    // Renders what the last update published and saves it as `png` in the scratch folder, to be
    // looked at; returns the frame's pixels, rows top first.
    static const std::vector<unsigned char>& SaveFrame(const char* png) {
        snprintf(ASys.ScreenshotName, sizeof ASys.ScreenshotName, "%s", png);
        ASys.Button[PlayKeyF10] = 1;
        ASys.RenderSys(ThisGame.Overscan);
        ASys.Button[PlayKeyF10] = 0;
        return Image[100];
    }
};
