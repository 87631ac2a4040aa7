// The default bindings: on an empty table they give each action its codes in the fixed order,
// newest in row 63, and nothing anywhere else; at play the keypad and pad codes act as bound.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "FakeInput.h"
#include "TestSupport.h"

TEST(DefaultBindings, FillTheTableInOrder) {
    const std::vector<int> want[VirtualButtons] = {
        {265, 328, 87, 510, 610, 710, 810},
        {262, 326, 68, 511, 611, 711, 811},
        {264, 325, 83, 512, 612, 712, 812},
        {263, 324, 65, 513, 613, 713, 813},
        {}, {}, {}, {},
        {256, 507, 607, 707, 807},
        {259, 506, 606, 706, 806},
        {90, 75, 32, 257, 335, 500, 600, 700, 800},
        {88, 76, 341, 345, 501, 601, 701, 801},
        {67, 74, 342, 346, 502, 602, 702, 802},
        {86, 73, 340, 344, 503, 603, 703, 803},
        {66, 85, 504, 604, 704, 804},
        {78, 79, 505, 605, 705, 805},
    };
    ThisGame.FlushKeys();
    ThisGame.KeyDefaults();
    int bound = 0;
    for (int b = 0; b < VirtualButtons; b++) {
        int first = 64 - (int)want[b].size();
        for (int row = 0; row < 64; row++) {
            int expected = row >= first ? want[b][row - first] : 0;
            EXPECT_EQ(ThisGame.KeyValue(b, row), expected) << "button " << b << " row " << row;
            bound += ThisGame.KeyValue(b, row) != 0;
        }
    }
    EXPECT_EQ(bound, 83);
    EXPECT_EQ(ThisGame.KeyValue(0, 63), 810);
    EXPECT_EQ(ThisGame.KeyValue(0, 57), 265);
    EXPECT_EQ(ThisGame.KeyValue(10, 55), 90);
    EXPECT_EQ(ThisGame.KeyValue(4, 63), 0);
}

// The defaults at play: which keys move, and pads that are bound but not connected.
TEST(DefaultBindings, KeysAndPadsAtPlay) {
    fakeinput::Install();
    ThisGame.KeyDefaults();
    struct Case { int key, action; float want; } cases[] = {
        {GLFW_KEY_KP_5, 2, 1.0f}, {GLFW_KEY_KP_2, 2, 0.0f}, {GLFW_KEY_J, 12, 1.0f},
        {GLFW_KEY_J, 10, 0.0f}, {GLFW_KEY_RIGHT_SHIFT, 13, 1.0f}, {GLFW_KEY_ESCAPE, 8, 1.0f},
        {GLFW_KEY_BACKSPACE, 9, 1.0f}, {GLFW_KEY_KP_ENTER, 10, 1.0f},
    };
    for (auto& c : cases) {
        memset(fakeinput::State.keys, 0, sizeof fakeinput::State.keys);
        fakeinput::State.keys[c.key] = 1;
        ASys.PollInputB(0);
        EXPECT_EQ(ThisGame.Joy(c.action), c.want) << "key " << c.key << ", action " << c.action;
    }
    // No pad connected: every button of every pad pressed in the table gives nothing.
    memset(fakeinput::State.keys, 0, sizeof fakeinput::State.keys);
    for (int j = 0; j < Pads; j++) ASys.Joy[j][98] = 1.0f;
    for (int j = 0; j < Pads; j++)
        for (int s = 0; s < 45; s++) ASys.Joy[j][s] = 1.0f;
    ASys.PollInputB(0);
    for (int n = 0; n < VirtualButtons; n++) EXPECT_EQ(ThisGame.Joy(n), 0.0f) << "action " << n;
    EXPECT_EQ(ThisGame.KeyValue(0, 61), 610);
    // Another button of pad 1 bound to Up replaces 610, the pad's one code for Up.
    ThisGame.SetKey(0, 604);
    EXPECT_EQ(ThisGame.KeyValue(0, 63), 604);
    EXPECT_EQ(ThisGame.KeyValue(0, 62), 810);
    EXPECT_EQ(ThisGame.KeyValue(0, 61), 710);
    EXPECT_EQ(ThisGame.KeyValue(0, 60), 0);     // where 610 stood before the shift
    EXPECT_EQ(ThisGame.KeyValue(0, 59), 510);
    EXPECT_EQ(ThisGame.KeyValue(14, 61), 0);    // 604 left Left Shoulder
    fakeinput::Restore();
}
