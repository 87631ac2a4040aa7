// The draw calls: the command each one appends (kind, geometry from the canvas centre, negated
// heights, image slot and frame, the copy of the drawing state), missing images, and a full list.
#include <cmath>
#include <string>
#include <utility>
#include <vector>
#include "DrawingFixture.h"

using Slots = std::vector<std::pair<int, double>>;

TEST_F(DrawingTest, EachCallAppendsItsRecord) {
    struct Case {
        const char* name;
        float viewWidth;
        void (*call)(VELKCore&);
        int kind;
        Slots slots;
    };
    const double h3 = 8.660254;   // 10 sin 60
    const Case cases[] = {
        {"Rect", 800, [](VELKCore& g) { g.Rect(400, 300, 10, 20); }, KindRect,
         {{1, 0}, {2, 0}, {3, 10}, {4, -20}}},
        {"Rect on a narrow canvas", 512, [](VELKCore& g) { g.Rect(400, 300, 10, 20); }, KindRect,
         {{3, 10}, {4, -20}}},
        {"Rect square", 800, [](VELKCore& g) { g.Rect(410, 290, 6); }, KindRect,
         {{1, 10}, {2, -10}, {3, 6}, {4, -6}}},
        {"Plot", 800, [](VELKCore& g) { g.Plot(0, 0); }, KindRect, {{1, -400}, {2, -300}, {3, 1}, {4, -1}}},
        {"Rect_UL", 800, [](VELKCore& g) { g.Rect_UL(0, 0, 20, 10); }, KindRect,
         {{1, -390}, {2, -295}, {3, 20}, {4, -10}}},
        {"Rect_UL square", 800, [](VELKCore& g) { g.Rect_UL(100, 100, 8); }, KindRect,
         {{1, -296}, {2, -196}, {3, 8}, {4, -8}}},
        {"Oval at size 2", 800, [](VELKCore& g) { g.SetSize(2); g.Oval(100, 100, 3, 4); }, KindOval,
         {{1, -300}, {2, -200}, {3, 6}, {4, -8}}},
        {"Oval radius", 800, [](VELKCore& g) { g.Oval(400, 300, 5); }, KindOval, {{3, 10}, {4, -10}}},
        {"Circle", 800, [](VELKCore& g) { g.Circle(400, 300, 5); }, KindOval, {{3, 10}, {4, -10}}},
        {"Oval_UL", 800, [](VELKCore& g) { g.Oval_UL(0, 0, 20, 10); }, KindOval,
         {{1, -390}, {2, -295}, {3, 20}, {4, -10}}},
        {"Circle_UL", 800, [](VELKCore& g) { g.Circle_UL(0, 0, 5); }, KindOval,
         {{1, -395}, {2, -295}, {3, 10}, {4, -10}}},
        {"Oval_UL radius", 800, [](VELKCore& g) { g.Oval_UL(0, 0, 5); }, KindOval, {{1, -395}, {2, -295}}},
        {"Fan mirrored and upside down", 800, [](VELKCore& g) { g.SetSize(-1, -2); g.Fan(400, 300, 3); },
         KindFan, {{3, -6}, {4, 12}}},
        {"Quad", 800, [](VELKCore& g) { g.Quad(0, 0, 10, 0, 10, 10, 0, 10); }, KindQuad,
         {{1, -400}, {2, -300}, {3, -390}, {4, -300}, {5, -390}, {6, -290}, {7, -400}, {8, -290}}},
        {"FullTri", 800, [](VELKCore& g) { g.FullTri(400, 300, 410, 300, 400, 310); }, KindTri,
         {{1, 0}, {2, 0}, {3, 10}, {4, 0}, {5, 0}, {6, 10}}},
        {"Tri", 800, [](VELKCore& g) { g.Tri(400, 300, 10, 10); }, KindTri,
         {{1, 0}, {2, -10}, {3, h3}, {4, 5}, {5, -h3}, {6, 5}}},
        {"Tri turned 90", 800, [](VELKCore& g) { g.SetRot(90); g.Tri(400, 300, 10, 10); }, KindTri,
         {{1, 10}, {2, 0}, {3, -5}, {4, h3}, {5, -5}, {6, -h3}, {18, 90}}},
        {"Tri_Fix", 800, [](VELKCore& g) { g.Tri_Fix(400, 300, 10, 10, 0.25f); }, KindTri,
         {{1, 0}, {2, -8.75}, {3, h3}, {4, 6.25}, {5, -h3}, {6, 6.25}}},
        {"Line", 800, [](VELKCore& g) { g.SetLineThickness(2); g.Line(0, 0, 10, 0); }, KindQuad,
         {{1, -400}, {2, -299}, {3, -390}, {4, -299}, {5, -390}, {6, -301}, {7, -400}, {8, -301}}},
        {"DrawImg mirrored", 800, [](VELKCore& g) { g.SetSize(-1, 1); g.DrawImg(0, 400, 300, 5); }, KindImage,
         {{1, 0}, {2, 0}, {3, -400}, {4, -400}, {28, 0}, {29, 5}}},
        {"DrawImg mirrored, narrow canvas", 512, [](VELKCore& g) { g.SetSize(-1, 1); g.DrawImg(0, 400, 300, 5); },
         KindImage, {{3, -400}, {4, -400}, {28, 0}, {29, 5}}},
        {"DrawImg frame 0", 800, [](VELKCore& g) { g.DrawImg(3, 100, 200); }, KindImage,
         {{1, -300}, {2, -100}, {3, 400}, {4, -400}, {28, 3}, {29, 0}}},
        {"DrawImg frame passed on", 800, [](VELKCore& g) { g.DrawImg(3, 400, 300, 77); }, KindImage,
         {{28, 3}, {29, 77}}},
        {"DrawBlur", 800, [](VELKCore& g) { g.SetSize(0.5f); g.DrawBlur(3, 400, 300, 2); }, KindImageBlur,
         {{3, 200}, {4, -200}, {28, 3}, {29, 2}}},
        {"DrawBlur frame 0", 800, [](VELKCore& g) { g.DrawBlur(0, 0, 0); }, KindImageBlur,
         {{1, -400}, {2, -300}, {28, 0}, {29, 0}}},
        {"QuadImg", 800, [](VELKCore& g) { g.QuadImg(3, 0, 0, 10, 0, 10, 10, 0, 10, 7); }, KindQuadImage,
         {{1, -400}, {2, -300}, {3, -390}, {4, -300}, {5, -390}, {6, -290}, {7, -400}, {8, -290},
          {28, 3}, {29, 7}}},
        {"DrawBuffer", 800, [](VELKCore& g) { g.SetSize(2); g.DrawBuffer(); }, KindImage,
         {{1, 0}, {2, 0}, {3, 800}, {4, -800}, {28, 102}, {29, 0}}},
        {"DrawBuffer on a narrow canvas", 512, [](VELKCore& g) { g.SetSize(2); g.DrawBuffer(); }, KindImage,
         {{3, 512}, {4, -512}, {28, 102}}},
    };
    for (auto& c : cases) {
        Reset();
        Canvas(c.viewWidth);
        G().ResetDraw();
        c.call(G());
        ASSERT_EQ(ASys.DrawTo, 1) << c.name;
        EXPECT_EQ(Slot(0, 0), c.kind) << c.name;
        for (auto& s : c.slots) EXPECT_NEAR(Slot(0, s.first), s.second, 1e-3) << c.name << " slot " << s.first;
        // Every shape and image carries the state: here that of ResetDraw, unless the case set some.
        EXPECT_EQ(Slot(0, 10), 255) << c.name;
        EXPECT_EQ(Slot(0, 17), 255) << c.name;
    }
}

TEST_F(DrawingTest, CommandsKeepTheStateOfTheirCall) {
    G().SetGradient(255, 0, 0, 1, 0, 0, 255, 0.5f);
    G().SetRot(30);
    G().SetLineThickness(3);
    G().SetSize(2, 3);
    G().Rect(400, 300, 1, 1);
    G().SetCol(9, 9, 9, 0);
    G().SetRot(0);
    G().DrawImg(0, 400, 300);

    const double first[16] = {127.5, 0, 0, 255, 255, 255, 0, 0, 30, 1.5, 0, 800, -1200, 0, 0, 0};
    const double second[16] = {0, 9, 9, 9, 0, 9, 9, 9, 0, 1.5, 0, 800, -1200, 0, 0, 0};
    ASSERT_EQ(ASys.DrawTo, 2);
    for (int i = 0; i < 16; i++) {
        EXPECT_NEAR(Slot(0, 10 + i), first[i], 1e-3) << "slot " << 10 + i;
        EXPECT_NEAR(Slot(1, 10 + i), second[i], 1e-3) << "slot " << 10 + i;
    }
}

TEST_F(DrawingTest, ImagesThatAreNotThereAppendNothingAndAreLogged) {
    // Drawn twice: a slot of the table is logged once until it is filled again, a number outside
    // the table names no slot and is logged every time.
    struct Case {
        const char* name;
        void (*call)(VELKCore&);
        const char* log;
        int times;
    };
    const Case cases[] = {
        {"empty slot", [](VELKCore& g) { g.DrawImg(5, 0, 0); }, "Missing Image 5", 1},
        {"slot -1", [](VELKCore& g) { g.DrawImg(-1, 0, 0, 2); }, "Missing Image -1", 2},
        {"slot 105", [](VELKCore& g) { g.DrawImg(105, 0, 0); }, "Missing Image 105", 2},
        {"huge slot", [](VELKCore& g) { g.DrawImg(1000000, 0, 0); }, "Missing Image 1000000", 2},
        {"blur, empty slot", [](VELKCore& g) { g.DrawBlur(7, 0, 0); }, "Missing Image 7", 1},
        {"blur, slot -3", [](VELKCore& g) { g.DrawBlur(-3, 0, 0, 1); }, "Missing Image -3", 2},
        {"quad, slot 200", [](VELKCore& g) { g.QuadImg(200, 0, 0, 1, 0, 1, 1, 0, 1, 0); }, "Missing Image 200",
         2},
        {"no grabbed screen", [](VELKCore& g) { ASys.iFrames[102] = -1; g.DrawBuffer(); },
         "Previous Buffer Missing", 1},
    };
    G().LoadImg(5, "no such picture", 32);
    G().LoadImg(7, "no such picture", 32);
    G().CopyBuffer();
    for (auto& c : cases) {
        Reset();
        testing::internal::CaptureStdout();
        c.call(G());
        c.call(G());
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ASys.DrawTo, 0) << c.name;
        std::string line = std::string("> ") + c.log + "\n";
        int times = 0;
        for (size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1)) times++;
        EXPECT_EQ(times, c.times) << c.name << ": " << out;
    }

    // Slots 100, 101, 103 and 104 hold no picture but are not empty: the renderer passes them by.
    Reset();
    G().DrawImg(101, 0, 0);
    EXPECT_EQ(ASys.DrawTo, 1);
}

TEST_F(DrawingTest, AFullListDropsFurtherCommands) {
    const int end = DrawListMax * DrawCommandSize;
    for (int i = 0; i < 20; i++) ASys.Draw[end + i] = 7777;
    ASys.DrawTo = DrawListMax - 1;
    G().Rect(400, 300, 4, 4);
    ASSERT_EQ(ASys.DrawTo, DrawListMax);
    EXPECT_EQ(Slot(DrawListMax - 1, 0), KindRect);
    EXPECT_NEAR(Slot(DrawListMax - 1, 3), 4, 1e-3);

    G().Rect(0, 0, 4, 4);
    G().Oval(0, 0, 4);
    G().Fan(0, 0, 4);
    G().Quad(0, 0, 1, 0, 1, 1, 0, 1);
    G().Tri(0, 0, 4, 4);
    G().Line(0, 0, 9, 9);
    G().DrawImg(0, 0, 0);
    G().DrawBlur(0, 0, 0);
    G().QuadImg(0, 0, 0, 1, 0, 1, 1, 0, 1, 0);
    G().DrawBuffer();
    G().Text(0, 0, std::string("full"));
    G().SetBlend(2);
    EXPECT_EQ(ASys.DrawTo, DrawListMax);
    EXPECT_EQ(ASys.CurBlend, 1) << "a dropped blend command leaves the mode as it was";
    for (int i = 0; i < 20; i++) EXPECT_EQ(ASys.Draw[end + i], 7777) << "past the list, double " << i;
}
