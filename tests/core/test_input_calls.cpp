// The core's input calls over the backend's arrays: play keys with the pads folded in, raw pads,
// pointer readers, hit areas, the image button, and arguments out of range.
#include <gtest/gtest.h>
#include <cstring>
#include "FakeInput.h"
#include "CoreSupport.h"

static VELKCore& G() { return TestCore; }

// Pad p connected and accepted, everything else at 0.
static float* CountingPad(int p) {
    float* row = ASys.Joy[p];
    row[98] = row[99] = 1.0f;
    return row;
}

class Calls : public ::testing::Test {
protected:
    void SetUp() override {
        fakeinput::Install();
        G().MixJoy = 1;
    }
    void TearDown() override { fakeinput::Restore(); }
};

TEST_F(Calls, PlayKeysFoldInThePadsThatCount) {
    struct Case {
        const char* what;
        int k, entry;          // the key array's entry k before the call
        int pad;               // -1: no pad
        float accepted, present;
        int slot;              // pad entry set (button n, or 50 + axis)
        float value;
        int mixJoy;
        int want;
    } cases[] = {
        {"stick up", 0, 0, 0, 1, 1, 51, -0.6f, 1, 1},
        {"stick exactly at -0.5", 0, 0, 0, 1, 1, 51, -0.5f, 1, 0},
        {"pad not yet accepted", 0, 0, 0, 0, 1, 51, -0.6f, 1, 0},
        {"pad unplugged", 0, 0, 0, 1, 0, 51, -0.6f, 1, 0},
        {"direction pad up", 0, 0, 3, 1, 1, 10, 1, 1, 1},
        {"left by stick", 3, 0, 1, 1, 1, 50, -0.9f, 1, 1},
        {"left by pad", 3, 0, 1, 1, 1, 13, 1, 1, 1},
        {"right by stick", 5, 0, 2, 1, 1, 50, 0.6f, 1, 1},
        {"right by pad", 5, 0, 2, 1, 1, 11, 1, 1, 1},
        {"down by stick", 8, 0, 0, 1, 1, 51, 0.51f, 1, 1},
        {"down by pad", 8, 0, 0, 1, 1, 12, 1, 1, 1},
        {"action 1", 10, 0, 0, 1, 1, 0, 1, 1, 1},
        {"action 6", 15, 0, 0, 1, 1, 5, 1, 1, 1},
        {"action 6 not by button 4", 15, 0, 0, 1, 1, 4, 1, 1, 0},
        {"Enter by Start", 98, 0, 0, 1, 1, 7, 1, 1, 1},
        {"Escape by Back", 99, 0, 0, 1, 1, 6, 1, 1, 1},
        {"Escape by key", 99, 1, -1, 0, 0, 0, 0, 1, 1},
        {"quit ignores the pads", 100, 0, 0, 1, 1, 6, 1, 1, 0},
        {"focus ignores the pads", 63, -1, 0, 1, 1, 0, 1, 1, -1},
        {"mixing off", 0, 0, 0, 1, 1, 51, -0.9f, 0, 0},
        {"mixing off keeps the key", 10, 1, 0, 1, 1, 0, 0, 0, 1},
        {"last entry", 127, 3, -1, 0, 0, 0, 0, 1, 3},
        {"negative key", -1, 0, 0, 1, 1, 0, 1, 1, 0},
        {"key past the table", 128, 0, 0, 1, 1, 0, 1, 1, 0},
    };
    for (auto& c : cases) {
        memset(ASys.Button, 0, sizeof ASys.Button);
        memset(ASys.Joy, 0, sizeof ASys.Joy);
        if (c.k >= 0 && c.k < PlayKeys) ASys.Button[c.k] = c.entry;
        if (c.pad >= 0) {
            ASys.Joy[c.pad][98] = c.accepted;
            ASys.Joy[c.pad][99] = c.present;
            ASys.Joy[c.pad][c.slot] = c.value;
        }
        G().MixJoy = c.mixJoy;
        EXPECT_EQ(G().PlayKey(c.k), c.want) << c.what;
        EXPECT_EQ(G().PlayKeyAll(c.k), c.want) << c.what;
    }
}

TEST_F(Calls, SticksAddUpOverThePadsThatCount) {
    EXPECT_EQ(G().StickX(), 0.0f);
    CountingPad(0)[50] = 1.0f;
    CountingPad(2)[50] = -0.25f;
    ASys.Joy[1][50] = 0.5f;   // present but not accepted
    ASys.Joy[1][99] = 1.0f;
    CountingPad(0)[51] = 0.5f;
    CountingPad(3)[51] = 0.25f;
    EXPECT_FLOAT_EQ(G().StickX(), 0.75f);
    EXPECT_FLOAT_EQ(G().StickY(), 0.75f);
}

TEST_F(Calls, RawPadButtonsAndAxes) {
    CountingPad(1)[3] = 1.0f;
    ASys.Joy[1][56] = -0.4f;
    ASys.Joy[0][3] = 1.0f;   // pad 0 does not count
    ASys.Joy[0][99] = 1.0f;
    struct Case { const char* what; int got, want; } downs[] = {
        {"JoyDown(3, 1)", G().JoyDown(3, 1), 1},
        {"JoyDown(3)", G().JoyDown(3), 0},
        {"JoyDown(2, 1)", G().JoyDown(2, 1), 0},
        {"button 50", G().JoyDown(50, 1), 0},
        {"button -1", G().JoyDown(-1, 1), 0},
        {"pad 4", G().JoyDown(3, 4), 0},
        {"pad -1", G().JoyDown(3, -1), 0},
    };
    for (auto& c : downs) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_FLOAT_EQ(G().JoyAxis(6, 1), -0.4f);
    EXPECT_EQ(G().JoyAxis(6), 0.0f);
    // The pad's flags lie past its axes: no axis number reads them.
    EXPECT_EQ(G().JoyAxis(48, 1), 0.0f);
    EXPECT_EQ(G().JoyAxis(49, 1), 0.0f);
    EXPECT_EQ(G().JoyAxis(-1, 1), 0.0f);
    EXPECT_EQ(G().JoyAxis(6, 7), 0.0f);
    CountingPad(0)[52] = 0.3f;
    EXPECT_FLOAT_EQ(G().JoyAxis(2), 0.3f);
}

TEST_F(Calls, PointerReadersBySlot) {
    float rec[10] = {0, 12.5f, 34.5f, 0, 0, 1, 1, 3.9f, 0, 0};
    memcpy(ASys.Touch[4], rec, sizeof rec);
    struct Case { int slot; float x, y; int down, alt, held; } cases[] = {
        {4, 12.5f, 34.5f, 1, 1, 3}, {0, 0, 0, 0, 0, 0}, {9, 0, 0, 0, 0, 0},
        {10, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0},
    };
    for (auto& c : cases) {
        EXPECT_EQ(G().MouseX(c.slot), c.x) << c.slot;
        EXPECT_EQ(G().MouseY(c.slot), c.y) << c.slot;
        EXPECT_EQ(G().MouseDown(c.slot), c.down) << c.slot;
        EXPECT_EQ(G().MouseDown_Alt(c.slot), c.alt) << c.slot;
        EXPECT_EQ(G().MouseHeld(c.slot), c.held) << c.slot;
        EXPECT_EQ(G().TouchX(c.slot), c.x) << c.slot;
        EXPECT_EQ(G().TouchY(c.slot), c.y) << c.slot;
        EXPECT_EQ(G().TouchDown(c.slot), c.down) << c.slot;
        EXPECT_EQ(G().TouchDown_Alt(c.slot), c.alt) << c.slot;
        EXPECT_EQ(G().TouchHeld(c.slot), c.held) << c.slot;
    }
    EXPECT_EQ(G().mdall(), 1);
    ASys.Touch[4][5] = 0;
    EXPECT_EQ(G().mdall(), 0);
}

TEST_F(Calls, HitAreasGiveOnePlusTheFirstSlotInside) {
    struct Case {
        const char* what;
        float px, py;             // slot 0's position
        float x, y, w, h;         // the box
        int box, centred;         // MouseIn, and MouseIn_Centered of the box's centre
    } boxes[] = {
        {"top left corner is no pointer", 0, 0, 0, 0, 800, 600, 0, 0},
        {"on the left edge", 0, 5, 0, 0, 800, 600, 1, 1},
        {"far corner included", 30, 30, 10, 10, 20, 20, 1, 1},
        {"just past the far corner", 30.01f, 30, 10, 10, 20, 20, 0, 0},
        {"near corner included", 10, 10, 10, 10, 20, 20, 1, 1},
        {"hovering inside", 20, 15, 10, 10, 20, 20, 1, 1},
    };
    for (auto& c : boxes) {
        ASys.Touch[0][1] = c.px;
        ASys.Touch[0][2] = c.py;
        EXPECT_EQ(G().MouseIn(c.x, c.y, c.w, c.h), c.box) << c.what;
        EXPECT_EQ(G().MouseIn_Centered(c.x + c.w / 2, c.y + c.h / 2, c.w, c.h), c.centred) << c.what;
    }
    struct Round { float px, py; int want; } rounds[] = {
        {110, 100, 1}, {110.01f, 100, 0}, {100, 100, 1}, {93, 93, 1}, {92, 92, 0},
    };
    for (auto& c : rounds) {
        ASys.Touch[0][1] = c.px;
        ASys.Touch[0][2] = c.py;
        EXPECT_EQ(G().MouseIn_Radius(100, 100, 10), c.want) << c.px << ", " << c.py;
    }
    // A later slot answers with its own number; the first slot inside wins.
    ASys.Touch[0][1] = ASys.Touch[0][2] = 500;
    ASys.Touch[3][1] = ASys.Touch[3][2] = 15;
    ASys.Touch[7][1] = ASys.Touch[7][2] = 16;
    EXPECT_EQ(G().MouseIn(10, 10, 20, 20), 4);
    EXPECT_EQ(G().MouseIn_Radius(15, 15, 2), 4);
}

TEST_F(Calls, ImageButtonAnswersWhileAPointerOnItIsDown) {
    ViewScale = 2.0f / 800.0f;
    ASys.DrawSet[11] = 1.0f / ViewScale;   // size factor 1
    ASys.iFramesSquare[5] = 32;
    ASys.Touch[0][1] = 110;
    ASys.Touch[0][2] = 95;
    EXPECT_EQ(G().Button(5, 100, 100, 0), 0);   // hovering
    ASys.Touch[0][5] = 1;
    EXPECT_EQ(G().Button(5, 100, 100, 0), 1);
    EXPECT_EQ(G().Button(5, 140, 100, 0), 0);   // 16 units is the edge; 30 is off it
    ASys.DrawSet[11] = 2.0f / ViewScale;        // at size 2 the image reaches it
    EXPECT_EQ(G().Button(5, 140, 100, 0), 1);
    // The first slot on the image is the one asked: released, it hides a pressed second one.
    ASys.Touch[0][5] = 0;
    ASys.Touch[2][1] = 120;
    ASys.Touch[2][2] = 100;
    ASys.Touch[2][5] = 1;
    EXPECT_EQ(G().Button(5, 140, 100, 0), 0);
    ASys.Touch[0][1] = 500;
    EXPECT_EQ(G().Button(5, 140, 100, 0), 3);
    int before = ASys.DrawTo;
    EXPECT_EQ(G().Button(100, 100, 100, 0), 0);
    EXPECT_EQ(G().Button(-1, 100, 100, 0), 0);
    EXPECT_EQ(ASys.DrawTo, before);
}

// The button is drawn whether or not it is hit: one image command of its slot and frame each time.
TEST_F(Calls, ImageButtonDrawsItsImage) {
    ViewScale = 2.0f / 800.0f;
    rw2 = 400;
    rh2 = 300;
    G().ResetDraw();
    ASys.iFrames[5] = 4;
    ASys.iFramesSquare[5] = 32;
    ASys.DrawTo = 0;
    for (int down : {0, 1}) {
        ASys.Touch[0][1] = 110;
        ASys.Touch[0][2] = 95;
        ASys.Touch[0][5] = (float)down;
        EXPECT_EQ(G().Button(5, 100, 100, 3), down);
        ASSERT_EQ(ASys.DrawTo, down + 1);
        const double* c = &ASys.Draw[down * DrawCommandSize];
        EXPECT_EQ(c[0], KindImage);
        EXPECT_EQ(c[1], 100 - 400);
        EXPECT_EQ(c[2], 100 - 300);
        EXPECT_EQ(c[28], 5);
        EXPECT_EQ(c[29], 3);
    }
    ASys.iFrames[5] = -1;
    ASys.DrawTo = 0;
}

TEST_F(Calls, VirtualButtonValuesAndCellsOutOfRange) {
    ASys.Keyv[3] = 0.75f;
    struct Case { int n; float want; } joys[] = {{3, 0.75f}, {0, 0}, {20, 0}, {-1, 0}, {128, 0}, {1000, 0}};
    for (auto& c : joys) EXPECT_EQ(G().Joy(c.n), c.want) << c.n;
    G().SetKey(10, 90);
    G().SetKey(16, 91);
    G().SetKey(-1, 92);
    EXPECT_EQ(G().KeyValue(10, 63), 90);
    struct Cell { int button, row; } outside[] = {{16, 63}, {-1, 63}, {10, 64}, {10, -1}};
    for (auto& c : outside) EXPECT_EQ(G().KeyValue(c.button, c.row), 0);
    int filled = 0;
    for (int b = 0; b < VirtualButtons; b++)
        for (int r = 0; r < 64; r++) filled += G().KeyValue(b, r) != 0;
    EXPECT_EQ(filled, 1);
    G().FlushKeys();
    EXPECT_EQ(G().KeyValue(10, 63), 0);
}
