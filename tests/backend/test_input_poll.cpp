// The input poll from exact window-library states: the fixed play-key map and the wireframe key,
// pointer record 0 and its mapping onto the canvas, and the pads with their acceptance at rest.
#include <gtest/gtest.h>
#include <initializer_list>
#include <set>
#include <string>
#include "FakeInput.h"
#include "BackendSupport.h"

using fakeinput::State;

class Poll : public ::testing::Test {
protected:
    void SetUp() override { fakeinput::Install(); }
    void TearDown() override { fakeinput::Restore(); }
};

TEST_F(Poll, HeldKeysSetTheirPlayKeys) {
    struct Case {
        std::initializer_list<int> keys;
        bool close, focused;
        std::set<int> set;   // entries at 1; 63 is the focus value
    } cases[] = {
        {{GLFW_KEY_W, GLFW_KEY_UP}, false, true, {0}},
        {{}, false, true, {}},
        {{GLFW_KEY_ENTER}, false, true, {10, 98}},
        {{GLFW_KEY_A, GLFW_KEY_LEFT, GLFW_KEY_KP_4}, false, true, {3}},
        {{GLFW_KEY_D}, false, true, {5}},
        {{GLFW_KEY_KP_2}, false, true, {8}},
        {{GLFW_KEY_KP_5}, false, true, {8}},
        {{GLFW_KEY_KP_8}, false, true, {0}},
        {{GLFW_KEY_J}, false, true, {10}},
        {{GLFW_KEY_SPACE, GLFW_KEY_KP_7}, false, true, {10}},
        {{GLFW_KEY_RIGHT_CONTROL}, false, true, {11}},
        {{GLFW_KEY_KP_9}, false, true, {11}},
        {{GLFW_KEY_LEFT_SHIFT}, false, true, {12}},
        {{GLFW_KEY_RIGHT_ALT}, false, true, {13}},
        {{GLFW_KEY_U}, false, true, {14}},
        {{GLFW_KEY_O}, false, true, {15}},
        {{GLFW_KEY_ESCAPE}, false, true, {99}},
        {{GLFW_KEY_F4}, false, true, {100}},
        {{}, true, true, {100}},
        {{GLFW_KEY_F1, GLFW_KEY_F2}, false, true, {68, 64}},
        {{GLFW_KEY_F9, GLFW_KEY_F10}, false, true, {67, 66}},
        {{GLFW_KEY_Q, GLFW_KEY_KP_ENTER, GLFW_KEY_TAB}, false, true, {}},
        {{GLFW_KEY_S}, false, false, {8}},
    };
    ASys.Button[127] = 7;
    for (auto& c : cases) {
        memset(State.keys, 0, sizeof State.keys);
        for (int k : c.keys) State.keys[k] = 1;
        State.closeRequested = c.close;
        State.focused = c.focused;
        ASys.PollInputB(0);
        for (int e = 0; e < 127; e++) {
            int want = e == PlayKeyFocus ? (c.focused ? 1 : -1) : (int)c.set.count(e);
            EXPECT_EQ(ASys.Button[e], want) << "entry " << e << " with first key "
                                            << (c.keys.size() ? *c.keys.begin() : 0);
        }
        EXPECT_EQ(Wireframe, (int)c.set.count(PlayKeyF9)) << "first key " << (c.keys.size() ? *c.keys.begin() : 0);
    }
    EXPECT_EQ(ASys.Button[127], 7);
}

TEST_F(Poll, PointerPressHoldAndRelease) {
    struct Step {
        bool left, right;
        double cx, cy;
        float r[10];   // expected fields 1..9 (0 unused): 5 down, 7 polls held
    } steps[] = {
        {false, false, 100, 50, {0, 100, 50, -100, -100, 0, 0, 0, 0, 0}},
        {true, false, 110, 60, {0, 110, 60, 100, 50, 1, 0, 1, 10, 10}},
        {true, true, 115, 70, {0, 115, 70, 110, 60, 1, 1, 2, 5, 10}},
        {false, true, 115, 70, {0, 115, 70, -100, -100, 0, 1, 0, 0, 0}},
        {false, false, 0, 80, {0, 0, 80, -100, -100, 0, 0, 0, 0, 0}},
        // A previous x of exactly 0 is not negative: the movement counts.
        {true, false, 20, 90, {0, 20, 90, 0, 80, 1, 0, 1, 20, 10}},
    };
    int n = 0;
    for (auto& s : steps) {
        State.mouse[GLFW_MOUSE_BUTTON_LEFT] = s.left;
        State.mouse[GLFW_MOUSE_BUTTON_RIGHT] = s.right;
        State.cursorX = s.cx;
        State.cursorY = s.cy;
        ASys.PollInputB(0);
        for (int f = 1; f <= 9; f++) EXPECT_FLOAT_EQ(ASys.Touch[0][f], s.r[f]) << "step " << n << " field " << f;
        n++;
    }
    for (int i = 1; i < PointerSlots; i++)
        for (int f = 0; f < 10; f++) EXPECT_EQ(ASys.Touch[i][f], 0.0f);
}

TEST_F(Poll, MovementIsZeroWhileThePreviousXIsNegative) {
    ASys.offx = 368;   // a very wide canvas trimmed by 32: its left strip lies at negative x
    State.cursorX = 10;
    ASys.PollInputB(0);
    State.mouse[GLFW_MOUSE_BUTTON_LEFT] = 1;
    State.cursorX = 30;
    ASys.PollInputB(0);
    EXPECT_FLOAT_EQ(ASys.Touch[0][3], -22);
    EXPECT_FLOAT_EQ(ASys.Touch[0][8], 0);
    EXPECT_FLOAT_EQ(ASys.Touch[0][9], 0);
}

TEST_F(Poll, PointerLandsOnTheCanvasPointDrawnUnderIt) {
    struct Case {
        const char* what;
        float overscan, viewWidth, offx, offy;
        int canvasW, canvasH, windowW, windowH;
        double cx, cy;
        float x, y;
    } cases[] = {
        {"top left", 0, 800, 400, 300, 800, 600, 800, 600, 0, 0, 0, 0},
        {"centre", 0, 800, 400, 300, 800, 600, 800, 600, 400, 300, 400, 300},
        {"scaled window", 0, 800, 400, 300, 1600, 1200, 1600, 1200, 1600, 1200, 800, 600},
        {"overscan margin", 0.2f, 800, 400, 300, 800, 600, 800, 600, 40, 40, 0, 0},
        {"overscan far corner", 0.2f, 800, 400, 300, 800, 600, 800, 600, 760, 560, 800, 600},
        {"overscan centre", 0.2f, 800, 400, 300, 800, 600, 800, 600, 400, 300, 400, 300},
        {"tall window", 0, 512, 256, 341, 600, 800, 600, 800, 300, 400, 256, 341},
        {"high density", 0, 800, 400, 300, 1600, 1200, 800, 600, 200, 150, 200, 150},
        {"high density overscan", 0.2f, 800, 400, 300, 1600, 1200, 800, 600, 40, 40, 0, 0},
    };
    for (auto& c : cases) {
        ASys.ViewWidth = c.viewWidth;
        ASys.offx = c.offx;
        ASys.offy = c.offy;
        ASys.CanvasWidth = State.framebufferW = c.canvasW;
        ASys.CanvasHeight = State.framebufferH = c.canvasH;
        ASys.Aspect = (float)c.canvasW / c.canvasH;
        SetOverscanScale(c.overscan, ASys.Aspect);
        State.windowW = c.windowW;
        State.windowH = c.windowH;
        State.cursorX = c.cx;
        State.cursorY = c.cy;
        ASys.PollInputB(0);
        EXPECT_NEAR(ASys.Touch[0][1], c.x, 0.01) << c.what;
        EXPECT_NEAR(ASys.Touch[0][2], c.y, 0.01) << c.what;
    }
}

TEST_F(Poll, MinimisedWindowKeepsThePointerWhereItWas) {
    State.cursorX = 123;
    State.cursorY = 45;
    ASys.PollInputB(0);
    ASys.CanvasWidth = ASys.CanvasHeight = 0;
    State.windowW = State.windowH = State.framebufferW = State.framebufferH = 0;
    State.cursorX = 700;
    ASys.PollInputB(0);
    EXPECT_FLOAT_EQ(ASys.Touch[0][1], 123);
    EXPECT_FLOAT_EQ(ASys.Touch[0][2], 45);
}

// Pads: two polls (the first decides acceptance when the pad is new), then the row is checked.
TEST_F(Poll, PadsAreAcceptedOnlyWhenSeenAtRest) {
    struct Reading { float axes[6]; int pressed; };   // pressed: a button number, or -1
    struct Case {
        const char* what;
        int axisCount, buttonCount, invertY;
        Reading first, second;
        bool accepted;
        float axis0, axis1, axis3, axis4;
        float button2;
    } cases[] = {
        {"at rest", 4, 16, 0, {{0.1f, -0.2f}, -1}, {{0.1f, -0.2f}, -1}, true, 0.1f, -0.2f, 0, 0, 0},
        {"stick resting at 0.35", 4, 16, 0, {{0.35f}, -1}, {{0.35f, 0.1f}, 2}, false, 0, 0, 0, 0, 0},
        {"stick resting at 0.3", 4, 16, 0, {{0.3f}, -1}, {{0.3f}, -1}, false, 0, 0, 0, 0, 0},
        {"stick resting at -0.3", 4, 16, 0, {{0, 0, 0, -0.3f}, -1}, {{0, 0, 0, -0.3f}, -1}, false, 0, 0, 0, 0, 0},
        {"stick resting at 0.29", 4, 16, 0, {{0.29f}, -1}, {{0.29f}, -1}, true, 0.29f, 0, 0, 0, 0},
        {"button held from the start", 4, 16, 0, {{}, 2}, {{0.5f}, 2}, false, 0, 0, 0, 0, 0},
        {"axis 4 off centre", 6, 16, 0, {{0, 0, 0, 0, 0.9f}, -1}, {{0, 0, 0, 0, 0.9f}, 2}, true, 0, 0, 0, 0.9f, 1},
        {"invert Y", 4, 16, 1, {{}, -1}, {{0, -1.0f, 0, -0.5f}, -1}, true, 0, 1.0f, 0.5f, 0, 0},
        {"no invert Y", 4, 16, 0, {{}, -1}, {{0, -1.0f, 0, -0.5f}, -1}, true, 0, -1.0f, -0.5f, 0, 0},
        {"invert Y 2 is not 1", 4, 16, 2, {{}, -1}, {{0, -1.0f, 0, -0.5f}, -1}, true, 0, -1.0f, -0.5f, 0, 0},
        {"pushed after acceptance", 4, 16, 0, {{}, -1}, {{-0.7f, 0.4f}, 2}, true, -0.7f, 0.4f, 0, 0, 1},
    };
    for (auto& c : cases) {
        fakeinput::Install();
        PadState& pad = fakeinput::Pad(1);
        pad.axisCount = c.axisCount;
        pad.buttonCount = c.buttonCount;
        std::string out;
        for (const Reading* r : {&c.first, &c.second}) {
            memcpy(pad.axes, r->axes, sizeof r->axes);
            memset(pad.buttons, 0, sizeof pad.buttons);
            if (r->pressed >= 0) pad.buttons[r->pressed] = 1;
            testing::internal::CaptureStdout();
            ASys.PollInputB(c.invertY);
            out += testing::internal::GetCapturedStdout();
        }
        const float* row = ASys.Joy[1];
        EXPECT_EQ(row[99], 1.0f) << c.what;
        EXPECT_EQ(row[98], c.accepted ? 1.0f : 0.0f) << c.what;
        EXPECT_EQ(out, c.accepted ? "\n\n--=--\nController ID 'Test Pad 1'\n--=--\n\n" : "") << c.what;
        EXPECT_FLOAT_EQ(row[50], c.axis0) << c.what;
        EXPECT_FLOAT_EQ(row[51], c.axis1) << c.what;
        EXPECT_FLOAT_EQ(row[53], c.axis3) << c.what;
        EXPECT_FLOAT_EQ(row[54], c.axis4) << c.what;
        EXPECT_FLOAT_EQ(row[2], c.button2) << c.what;
        for (int e = 0; e < 100; e++) EXPECT_EQ(ASys.Joy[0][e], 0.0f) << c.what << " pad 0 entry " << e;
    }
}

TEST_F(Poll, PadCountsAbove45AreIgnored) {
    PadState& pad = fakeinput::Pad(0);
    pad.axisCount = pad.buttonCount = 60;
    for (int i = 45; i < 60; i++) {
        pad.axes[i] = 0.9f;
        pad.buttons[i] = 1;
    }
    pad.axes[44] = 0.5f;
    pad.buttons[44] = 0;
    ASys.PollInputB(0);
    const float* row = ASys.Joy[0];
    EXPECT_EQ(row[98], 1.0f);
    EXPECT_FLOAT_EQ(row[94], 0.5f);
    for (int e : {45, 46, 47, 48, 49, 95, 96, 97}) EXPECT_EQ(row[e], 0.0f) << "entry " << e;
}

TEST_F(Poll, AcceptanceOutlastsUnpluggingAndIsAnnouncedOnce) {
    PadState& pad = fakeinput::Pad(2);
    pad.axes[0] = 0.6f;
    testing::internal::CaptureStdout();
    ASys.PollInputB(0);
    pad.axes[0] = 0;
    ASys.PollInputB(0);
    pad.axes[0] = 0.6f;
    ASys.PollInputB(0);
    pad.present = 0;
    ASys.PollInputB(0);
    EXPECT_EQ(ASys.Joy[2][99], 0.0f);
    EXPECT_EQ(ASys.Joy[2][98], 1.0f);
    EXPECT_FLOAT_EQ(ASys.Joy[2][50], 0.6f);   // an unplugged pad's values stay as they were
    pad.present = 1;
    pad.axes[0] = 0;
    ASys.PollInputB(0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "\n\n--=--\nController ID 'Test Pad 2'\n--=--\n\n");
}

TEST_F(Poll, BackendReadersOfKeysAndValues) {
    State.keys[GLFW_KEY_ESCAPE] = 1;
    State.focused = 0;
    ASys.PollInputB(0);
    ASys.Keyv[5] = 0.5f;
    ASys.Keyv[37] = 0.25f;   // layer 2, button 5: only layer 0 is ever filled by a poll
    struct Case { int got, want; } keys[] = {
        {ASys.IsBut(PlayKeyEscape), 1}, {ASys.IsBut(PlayKeyFocus), -1}, {ASys.IsBut(0), 0},
        {ASys.IsBut(-1), 0}, {ASys.IsBut(PlayKeys), 0},
    };
    for (auto& c : keys) EXPECT_EQ(c.got, c.want) << "case " << &c - keys;
    struct Value { float got, want; } values[] = {
        {ASys.vKey(5), 0.5f}, {ASys.vKey(37), 0.25f}, {ASys.vKey(5, 0), 0.5f}, {ASys.vKey(5, 2), 0.25f},
        {ASys.vKey(128), 0}, {ASys.vKey(-1), 0}, {ASys.vKey(16, 0), 0}, {ASys.vKey(5, 8), 0},
        {ASys.vKey(-1, 1), 0}, {ASys.vKey(5, -1), 0},
    };
    for (auto& c : values) EXPECT_EQ(c.got, c.want) << "case " << &c - values;
}
