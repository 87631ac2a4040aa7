// Virtual buttons: values computed after a poll from the bindings, the keys and the pads; binding
// a code; capturing a fresh input; the display names of keys and pad controls.
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include "FakeInput.h"
#include "BackendSupport.h"

using fakeinput::State;

class Bindings : public ::testing::Test {
protected:
    void SetUp() override {
        fakeinput::Install();
        ASys.InitKeyNames();
    }
    void TearDown() override { fakeinput::Restore(); }
};

TEST_F(Bindings, ValuesFollowBoundKeysPadsAndSticks) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> binds;   // action, code
        std::initializer_list<int> keys;
        bool accepted;                                      // pad 0 accepted before the reading
        float axes[6];
        int pressed;                                        // pad 0 button, or -1
        std::initializer_list<std::pair<int, float>> want;  // action, value
    } cases[] = {
        {"held bound key", {{10, 90}}, {GLFW_KEY_Z}, false, {}, -1, {{10, 1.0f}, {11, 0}}},
        {"held unbound key", {{10, 90}}, {GLFW_KEY_X}, false, {}, -1, {{10, 0}}},
        {"bound pad button", {{0, 510}}, {}, true, {}, 10, {{0, 1.0f}}},
        {"pad button before acceptance", {{0, 510}}, {}, false, {}, 10, {{0, 0}}},
        {"bound axis", {{10, 554}}, {}, true, {0, 0, 0, 0, 0.6f}, -1, {{10, 0.6f}}},
        {"bound axis in the dead zone", {{10, 554}}, {}, true, {0, 0, 0, 0, 0.2f}, -1, {{10, 0}}},
        {"bound axis the other way", {{10, 554}}, {}, true, {0, 0, 0, 0, -0.9f}, -1, {{10, -0.9f}}},
        {"key against an axis", {{10, 554}, {10, 90}}, {GLFW_KEY_Z}, true, {0, 0, 0, 0, 0.9f}, -1, {{10, 1.0f}}},
        {"furthest pad input wins", {{10, 554}, {10, 555}}, {}, true, {0, 0, 0, 0, 0.5f, -0.7f}, -1, {{10, -0.7f}}},
        {"stick 1", {}, {}, true, {0.1f, -0.8f}, -1, {{0, 0.8f}, {1, 0.1f}, {2, 0}, {3, 0}, {4, 0}}},
        {"stick 1 in the dead zone", {}, {}, true, {0.2f, -0.25f}, -1, {{0, 0}, {1, 0}}},
        {"stick 2", {}, {}, true, {0, 0, -0.5f, 0.3f}, -1, {{4, 0}, {5, 0}, {6, 0.3f}, {7, 0.5f}, {0, 0}}},
        {"stick beside a held key", {{3, 65}}, {GLFW_KEY_A}, true, {0.9f}, -1, {{3, 1.0f}, {1, 0.9f}}},
        {"no pad 4", {{10, 910}}, {}, true, {}, -1, {{10, 0}}},
        {"pad flags are no inputs", {{10, 598}, {11, 599}}, {}, true, {}, -1, {{10, 0}, {11, 0}}},
        {"no key past the last", {{10, 400}}, {}, false, {}, -1, {{10, 0}}},
        {"negative code", {{10, -5}}, {}, false, {}, -1, {{10, 0}}},
    };
    for (auto& c : cases) {
        fakeinput::Install();
        if (c.accepted) fakeinput::AcceptPad(0);
        for (auto& b : c.binds) ASys.DefineKey(b.first, b.second);
        for (int k : c.keys) State.keys[k] = 1;
        PadState& pad = fakeinput::Pad(0);
        pad.axisCount = 6;
        memcpy(pad.axes, c.axes, sizeof c.axes);
        if (c.pressed >= 0) pad.buttons[c.pressed] = 1;
        ASys.PollInputB(0);
        for (auto& w : c.want) EXPECT_FLOAT_EQ(ASys.Keyv[w.first], w.second) << c.what << ", action " << w.first;
        for (int n = 16; n < 128; n++) EXPECT_EQ(ASys.Keyv[n], 0.0f) << c.what;
    }
}

TEST_F(Bindings, ReleasedKeyGivesZeroAtTheNextPoll) {
    ASys.DefineKey(10, GLFW_KEY_Z);
    State.keys[GLFW_KEY_Z] = 1;
    ASys.PollInputB(0);
    EXPECT_EQ(ASys.Keyv[10], 1.0f);
    State.keys[GLFW_KEY_Z] = 0;
    ASys.PollInputB(0);
    EXPECT_EQ(ASys.Keyv[10], 0.0f);
}

// The codes of one action, oldest first, from row 48 to row 63 with the empty cells left out.
static std::vector<int> Codes(int action) {
    std::vector<int> codes;
    for (int row = 48; row < 64; row++)
        if (ASys.redef[row][action]) codes.push_back(ASys.redef[row][action]);
    return codes;
}

static int Cells(int code) {
    int n = 0;
    for (auto& row : ASys.redef)
        for (int cell : row) n += cell == code;
    return n;
}

TEST_F(Bindings, DefineKeyMovesACodeAndKeepsOnePerPad) {
    ASys.DefineKey(3, 87);
    ASys.DefineKey(3, 65);
    ASys.redef[5][7] = 87;   // an old row outside the bindings holds it too
    ASys.DefineKey(0, 87);
    EXPECT_EQ(Codes(3), std::vector<int>({65}));
    EXPECT_EQ(Codes(0), std::vector<int>({87}));
    EXPECT_EQ(ASys.redef[63][0], 87);
    EXPECT_EQ(Cells(87), 1);

    ASys.DefineKey(10, 90);
    ASys.DefineKey(10, 510);
    ASys.DefineKey(10, 610);
    ASys.DefineKey(10, 512);   // pad 0 again: 510 goes
    EXPECT_EQ(Codes(10), std::vector<int>({90, 610, 512}));
    EXPECT_EQ(ASys.redef[63][10], 512);
    EXPECT_EQ(ASys.redef[62][10], 610);

    ASys.DefineKey(10, 0);   // an empty newest row
    EXPECT_EQ(ASys.redef[63][10], 0);
    EXPECT_EQ(ASys.redef[62][10], 512);

    for (int k = 0; k < 17; k++) ASys.DefineKey(12, 290 + k);
    EXPECT_EQ(Cells(290), 0);   // the oldest of 17 drops off
    EXPECT_EQ(ASys.redef[48][12], 291);
    EXPECT_EQ(ASys.redef[63][12], 306);

    int before[64][16];
    memcpy(before, ASys.redef, sizeof before);
    for (int action : {16, -1, 1000}) ASys.DefineKey(action, 88);
    EXPECT_EQ(memcmp(before, ASys.redef, sizeof before), 0);

    ASys.DefineKey(4, 88);
    EXPECT_EQ(ASys.redef[63][4], 88);
    ASys.ClearKeys();
    EXPECT_EQ(Cells(0), 64 * 16);
}

TEST_F(Bindings, CaptureReportsOnlyFreshInputs) {
    State.keys[GLFW_KEY_SPACE] = 1;
    ASys.LockAll();
    EXPECT_EQ(ASys.AnyKey(), -1);   // held through the lock
    EXPECT_EQ(ASys.AnyKey(), -1);
    State.keys[GLFW_KEY_SPACE] = 0;
    EXPECT_EQ(ASys.AnyKey(), -1);   // seen released
    State.keys[GLFW_KEY_SPACE] = 1;
    State.keys[GLFW_KEY_A] = 1;
    EXPECT_EQ(ASys.AnyKey(), 32);   // the lowest fresh key
    State.keys[GLFW_KEY_SPACE] = 0;
    EXPECT_EQ(ASys.AnyKey(), 65);

    memset(State.keys, 0, sizeof State.keys);
    fakeinput::AcceptPad(1);
    ASys.LockAll();
    EXPECT_EQ(ASys.AnyKey(), -1);   // every input seen released once
    PadState& pad = fakeinput::Pad(1);
    pad.buttons[3] = 1;
    pad.axes[0] = 1.0f;   // axes are never captured
    ASys.PollInputB(0);
    EXPECT_EQ(ASys.AnyKey(), 603);   // pressed after the lock
    ASys.LockAll();
    EXPECT_EQ(ASys.AnyKey(), -1);    // held through this lock
    pad.buttons[3] = 0;
    ASys.PollInputB(0);
    EXPECT_EQ(ASys.AnyKey(), -1);
    pad.buttons[3] = 1;
    ASys.PollInputB(0);
    EXPECT_EQ(ASys.AnyKey(), 603);
    pad.buttons[3] = 0;
    ASys.PollInputB(0);
    EXPECT_EQ(ASys.AnyKey(), -1);
}

TEST_F(Bindings, NamesOfKeysAndPadControls) {
    fakeinput::AcceptPad(1);
    struct Case { int code; const char* name; } cases[] = {
        {32, "[ Space ]"}, {58, "[ ??? ]"}, {92, "[ \\ ]"}, {39, "[ ' ]"}, {1, "[ ??? ]"},
        {349, "[ ??? ]"}, {257, "[ Return ]"}, {603, "Joy 2 Button 3"}, {651, "Joy 2 Axis 1"},
        {503, "N/A"}, {400, "N/A"}, {350, "N/A"}, {0, "N/A"}, {-1, "N/A"}, {903, "N/A"},
        {2000000000, "N/A"},
    };
    for (auto& c : cases) EXPECT_EQ(ASys.ButtonName(c.code), c.name) << c.code;
    fakeinput::State.pads[1].present = 0;
    ASys.PollInputB(0);
    EXPECT_EQ(ASys.ButtonName(603), "N/A");
}

TEST_F(Bindings, KeyNameTable) {
    struct Case { int code; const char* name; } named[] = {
        {32, "Space"}, {39, "'"}, {44, ","}, {45, "-"}, {46, "."}, {47, "/"}, {48, "0"}, {57, "9"},
        {59, ";"}, {61, "="}, {65, "A"}, {77, "M"}, {90, "Z"}, {91, "["}, {92, "\\"}, {93, "]"},
        {96, "`"}, {256, "Escape"}, {258, "Tab"}, {260, "Insert"}, {261, "Delete"}, {266, "Page Up"},
        {267, "Page Down"}, {268, "Home"}, {269, "End"}, {280, "Caps Lock"}, {281, "Scroll Lock"},
        {282, "Num Lock"}, {283, "Print Screen"}, {284, "Pause"}, {290, "F1"}, {300, "F11"},
        {314, "F25"}, {320, "Num 0"}, {329, "Num 9"}, {330, "Num ."}, {331, "Num /"},
        {332, "Num *"}, {333, "Num -"}, {334, "Num +"}, {335, "Num Enter"}, {336, "Num ="},
        {340, "Left Shift"}, {343, "Left Super"}, {345, "Right Ctrl"}, {346, "Right Alt"},
        {347, "Right Super"}, {348, "Menu"},
    };
    int namedCount = 0;
    for (auto& c : named) EXPECT_EQ(KeyName[c.code], c.name) << c.code;
    for (auto& name : KeyName) namedCount += name != "???";
    // 1 + 1 + 4 + 10 + 1 + 1 + 26 + 3 + 1 + 14 + 5 + 25 + 10 + 7 + 8 + 1 named codes
    EXPECT_EQ(namedCount, 118);
    for (int code : {0, 31, 33, 38, 40, 43, 58, 60, 62, 64, 94, 95, 97, 255, 270, 279, 285, 289,
                     315, 319, 337, 339, 349})
        EXPECT_EQ(KeyName[code], "???") << code;
}
