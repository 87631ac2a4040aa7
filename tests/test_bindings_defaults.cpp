// The default bindings: on an empty table they give each action its codes in the fixed order,
// newest in row 63, and nothing anywhere else.
#include <gtest/gtest.h>
#include <vector>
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
