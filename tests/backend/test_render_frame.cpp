// The renderer in a real window: fixed draw lists written straight into the build list, rendered
// and read back. Geometry, corner colours and rotation of every kind, images and their frames,
// blend modes, overscan, wireframe, the clear-colour easing, texture switches and uploads, and
// the counters.
#include <gtest/gtest.h>
#include <cmath>
#include "BackendSupport.h"
#include "RenderSupport.h"

class Renderer : public testing::Test {
protected:
    void SetUp() override {
        StartBackendOnce();
        FreshFrameState();
    }
};

// A probe: a canvas point (units from the centre) and the colour expected there.
struct Probe {
    double x, y;
    RGBA want;
};

static void ExpectProbes(const char* what, std::initializer_list<Probe> probes, int tol = 8) {
    for (auto& p : probes) {
        RGBA got = FramePixel(p.x, p.y);
        EXPECT_TRUE(Near(got, p.want, tol))
            << what << " at " << p.x << "," << p.y << ": got " << (int)got.r << "," << (int)got.g
            << "," << (int)got.b;
    }
}

TEST_F(Renderer, WindowIsTheOneTheTestsMeasureIn) {
    RenderAndRead();
    ASSERT_EQ(ASys.CanvasWidth, 800);
    ASSERT_EQ(ASys.CanvasHeight, 600);
    EXPECT_FLOAT_EQ(ASys.Aspect, 800.0f / 600.0f);
}

// Each untextured kind with colour A red and colour B blue: where each colour lies on screen,
// and that the shape ends where it should.
TEST_F(Renderer, ShapesPutTheirColoursOnTheRightCorners) {
    struct Case {
        const char* what;
        double kind;
        double g[8];
        double rotation;
        std::initializer_list<Probe> probes;
        int tol = 12;
    } cases[] = {
        {"rect: A on the lower edge, B on the upper", KindRect, {0, 0, 200, -100}, 0,
         {{0, 48, Red}, {0, -48, Blue}, {0, 0, {128, 0, 127, 255}}, {0, 52, Black}, {102, 0, Black}}},
        {"rect turned 90: A on the left", KindRect, {0, 0, 200, -100}, 90,
         {{-48, 0, Red}, {48, 0, Blue}, {0, 98, {128, 0, 127, 255}}, {0, 102, Black}, {60, 0, Black}}},
        {"thin rect turned 30: clockwise", KindRect, {0, 0, 200, -10}, 30,
         {{78, 45, {128, 0, 127, 255}}, {78, -45, Black}, {-78, -45, {128, 0, 127, 255}}}, 40},
        {"quad: p1 p2 A, p3 p4 B", KindQuad, {-50, 50, 50, 50, 50, -50, -50, -50}, 0,
         {{0, 48, Red}, {0, -48, Blue}, {0, 60, Black}}},
        {"line kind draws as a quad", KindLine, {-50, 50, 50, 50, 50, -50, -50, -50}, 0,
         {{0, 48, Red}, {0, -48, Blue}}},
        {"tri: p1 B, p2 p3 A", KindTri, {0, -50, -50, 50, 50, 50}, 0,
         {{0, -47, Blue}, {-46, 49, Red}, {46, 49, Red}, {-40, -40, Black}}},
        {"oval: centre A, rim B", KindOval, {0, 0, 200, -100}, 45,
         {{0, 0, Red}, {0, 49, Blue}, {98, 0, Blue}, {90, 40, Black}, {0, 52, Black}}},
    };
    for (auto& c : cases) {
        double* cmd = AddCommand(c.kind);
        for (int i = 0; i < 8; i++) cmd[1 + i] = c.g[i];
        cmd[18] = c.rotation;
        ColourA(cmd, Red);
        ColourB(cmd, Blue);
        RenderAndRead();
        ExpectProbes(c.what, c.probes, c.tol);
    }
}

// Wedge 0 (colour B) starts straight below the centre and runs toward the right; a rotation of
// 10 turns the pattern clockwise by one wedge, so every position shows the other colour.
TEST_F(Renderer, FanWedgesAlternateAndTurnClockwise) {
    struct Case {
        double rotation;
        RGBA wedge0, wedge1;
    } cases[] = {{0, Blue, Red}, {10, Red, Blue}, {20, Blue, Red}};
    for (auto& c : cases) {
        double* cmd = AddCommand(KindFan);
        cmd[3] = 200;
        cmd[4] = -200;
        cmd[18] = c.rotation;
        ColourA(cmd, Red);
        ColourB(cmd, Blue);
        RenderAndRead();
        double a0 = 5 * 0.017453, a1 = 15 * 0.017453;
        ExpectProbes("fan", {{60 * sin(a0), 60 * cos(a0), c.wedge0}, {60 * sin(a1), 60 * cos(a1), c.wedge1}},
                     0);
    }
}

// A 16 x 16 picture, red on top, blue below; and a sheet of two frames, green and yellow.
static void LoadTestImages() {
    Picture upright(16, 16, Blue);
    for (unsigned y = 0; y < 8; y++)
        for (unsigned x = 0; x < 16; x++) upright.Set(x, y, Red);
    upright.Save("upright.png");
    ASys.GetPNG(3, "upright.png", 16);
    ASys.GetPNG(99, "upright.png", 16);
    Picture sheet(64, 32, Green);
    for (unsigned y = 0; y < 32; y++)
        for (unsigned x = 32; x < 64; x++) sheet.Set(x, y, {255, 255, 0, 255});
    sheet.Save("sheet.png");
    ASys.GetPNG(4, "sheet.png", 32);
    Picture quads(16, 16, White);
    for (unsigned y = 0; y < 16; y++)
        for (unsigned x = 0; x < 16; x++)
            quads.Set(x, y, y < 8 ? (x < 8 ? Red : Green) : (x < 8 ? Blue : White));
    quads.Save("quads.png");
    ASys.GetPNG(5, "quads.png", 16);
}

TEST_F(Renderer, ImagesDrawUprightFramesAtTheirSize) {
    LoadTestImages();
    struct Case {
        const char* what;
        double kind;
        double slot;
        int frame;
        double rotation;
        std::initializer_list<Probe> probes;
    } cases[] = {
        {"single image upright, 16 units", KindImage, 3, 0, 0,
         {{0, -6, Red}, {0, 6, Blue}, {0, -9, Black}, {9, 0, Black}}},
        {"turned 90: the top is on the right", KindImage, 3, 0, 90, {{6, 0, Red}, {-6, 0, Blue}}},
        {"sheet frame 1, cell of 40 with the gutter", KindImage, 4, 1, 0,
         {{0, 0, Yellow}, {15, 15, Yellow}, {18, 0, Black}}},
        {"frame past the end draws frame 0", KindImage, 4, 7, 0, {{0, 0, Green}}},
        {"frame -1 draws frame 0", KindImage, 4, -1, 0, {{0, 0, Green}}},
        {"empty slot draws nothing", KindImage, 30, 0, 0, {{0, 0, Black}}},
        {"scratch slot 100 draws nothing", KindImage, 100, 0, 0, {{0, 0, Black}}},
        {"slot 103 draws nothing", KindImage, 103, 0, 0, {{0, 0, Black}}},
        {"negative slot draws nothing", KindImage, -1, 0, 0, {{0, 0, Black}}},
        {"the last game slot draws", KindImage, 99, 0, 0, {{0, -6, Red}, {0, 6, Blue}}},
        {"a slot number past 99 draws nothing", KindImage, 99.5, 0, 0, {{0, 0, Black}}},
        {"blurred copy", KindImageBlur, 3, 0, 0, {{0, -5, Red}, {0, 5, Blue}}},
    };
    for (auto& c : cases) {
        double* cmd = AddImage(c.kind, c.slot, c.frame, 0, 0);
        cmd[18] = c.rotation;
        RenderAndRead();
        ExpectProbes(c.what, c.probes, 0);
    }
    // The corrected frame stays in the render list for later renders of it.
    AddImage(KindImage, 4, 7, 0, 0);
    RenderAndRead();
    EXPECT_EQ(DrawR[29], 0);
    EXPECT_EQ(ASys.Draw[29], 7);
}

TEST_F(Renderer, QuadImagePutsTheTopLeftPixelOnTheFirstCorner) {
    LoadTestImages();
    double corners[8] = {-50, -50, 50, -50, 50, 50, -50, 50};
    double* cmd = AddImage(KindQuadImage, 5, 0, 0, 0);
    for (int i = 0; i < 8; i++) cmd[1 + i] = corners[i];
    RenderAndRead();
    ExpectProbes("quad image", {{-25, -25, Red}, {25, -25, Green}, {-25, 25, Blue}, {25, 25, White}}, 0);
    cmd = AddImage(KindQuadImage, 99.5, 0, 0, 0);
    for (int i = 0; i < 8; i++) cmd[1 + i] = corners[i];
    RenderAndRead();
    ExpectProbes("quad image of a slot number past 99", {{0, 0, Black}}, 0);

    // The grabbed screen is drawn centred only, never on free corners.
    ASys.GrabBuffer();
    ASSERT_EQ(ASys.iFrames[102], 1);
    cmd = AddImage(KindQuadImage, 102, 0, 0, 0);
    for (int i = 0; i < 8; i++) cmd[1 + i] = corners[i];
    RenderAndRead();
    ExpectProbes("quad image of slot 102", {{0, 0, Black}}, 0);
}

TEST_F(Renderer, BlendModesLastUntilTheNextBlendOrTheFrameEnd) {
    const RGBA Dim = {100, 0, 0, 255}, Mid = {0, 100, 0, 255};
    struct Case {
        double mode;
        RGBA overlap;
    } cases[] = {
        {1, {0, 100, 0, 255}},     // the top rectangle covers
        {2, {100, 100, 0, 255}},   // added
        {3, {100, 61, 0, 255}},    // (1 - source colour) x source + destination
        {7, {0, 100, 0, 255}},     // unknown: the frame's ordinary blending stays
    };
    for (auto& c : cases) {
        AddRect(0, 0, 100, -100, Dim, Dim);
        AddBlend(c.mode);
        AddRect(0, 0, 100, -100, Mid, Mid);
        RenderAndRead();
        ExpectProbes("blend", {{0, 0, c.overlap}}, 2);
    }
    // The next frame starts in ordinary blending again.
    AddRect(0, 0, 100, -100, Dim, Dim);
    AddRect(0, 0, 100, -100, {0, 100, 0, 128}, {0, 100, 0, 128});
    RenderAndRead();
    ExpectProbes("fresh frame", {{0, 0, {50, 50, 0, 255}}}, 2);
}

// Overscan 0.2 on 800 x 600: the whole canvas shrinks to leave 40 pixels on every side.
TEST_F(Renderer, OverscanLeavesTheSameMarginOnEverySide) {
    AddRect(0, 0, 800, -600, White, White);
    RenderAndRead(0.2f);
    ExpectProbes("overscan", {{-400 + 38, 0, Black}, {-400 + 41, 0, White}, {400 - 39, 0, Black},
                              {400 - 42, 0, White}, {0, -300 + 38, Black}, {0, -300 + 41, White},
                              {0, 300 - 39, Black}, {0, 300 - 42, White}}, 0);
    EXPECT_FLOAT_EQ(OverscanScaleX, 1 / 0.9f);
    EXPECT_NEAR(OverscanScaleY, 1 / 0.866667f, 1e-5);
    AddRect(0, 0, 800, -600, White, White);
    RenderAndRead(0);
    ExpectProbes("no overscan", {{-400, -300, White}, {399, 299, White}}, 0);
    EXPECT_FLOAT_EQ(OverscanScaleX, 1);
}

// Lit pixels along a row of the last frame between two canvas x positions, and their colours.
static int LitAlongRow(double y, double x0, double x1, RGBA colour, int* other) {
    int lit = 0;
    *other = 0;
    for (double x = x0; x <= x1; x++) {
        RGBA p = FramePixel(x, y);
        if (Same(p, Black)) continue;
        lit++;
        if (!Same(p, colour)) (*other)++;
    }
    return lit;
}

TEST_F(Renderer, WireframeDrawsOutlinesWithoutTextures) {
    LoadTestImages();
    Wireframe = 1;
    AddRect(-100, 0, 100, -100, Red, Red);
    double* image = AddImage(KindImage, 3, 0, 100, 0);
    image[3] = 4000;   // 160 units square
    image[4] = -4000;
    RenderAndRead();
    Wireframe = 0;
    // A row crosses two sides and the diagonal: a few pixels, not a filled span. The image's
    // outline shows its vertex colour, white, not the red and blue of its picture.
    int other = 0;
    int lit = LitAlongRow(20, -170, -30, Red, &other);
    EXPECT_GE(lit, 3);
    EXPECT_LE(lit, 8);
    EXPECT_EQ(other, 0);
    lit = LitAlongRow(-30, 10, 190, White, &other);
    EXPECT_GE(lit, 3);
    EXPECT_LE(lit, 8);
    EXPECT_EQ(other, 0);
}

// Red eases from 0 toward 255 by halves and snaps once the gap is under 2.
TEST_F(Renderer, ClearColourEasesTowardItsTarget) {
    struct Case {
        float divisor;
        std::vector<float> reds;
    } cases[] = {
        {2, {127.5f, 191.25f, 223.125f, 239.0625f, 247.03125f, 251.015625f, 255, 255}},
        {1, {255, 255}},
        {0, {255}},    // no divisor: jump at once rather than divide by zero
        {-3, {255}},   // a divisor that would run away from the target
        {0.5f, {255}},
    };
    for (auto& c : cases) {
        SetClear(0, 0, 0);
        ASys.DrawSet[24] = 255;
        ASys.DrawSet[27] = c.divisor;
        for (size_t i = 0; i < c.reds.size(); i++) {
            RenderAndRead();
            EXPECT_FLOAT_EQ(ASys.DrawSet[21], c.reds[i]) << "divisor " << c.divisor << " frame " << i + 1;
            EXPECT_EQ(ASys.DrawSet[22], 0);
        }
        ExpectProbes("cleared", {{0, 0, Red}}, 0);
    }
}

TEST_F(Renderer, SmoothingFlagPicksTheFilter) {
    struct Case {
        float flag;
        int mode;
    } cases[] = {{1.0f, GL_LINEAR}, {0, GL_NEAREST}, {0.5f, GL_NEAREST}, {2, GL_NEAREST}};
    for (auto& c : cases) {
        ASys.DrawSet[49] = c.flag;
        RenderAndRead();
        EXPECT_EQ(RenderMode, c.mode) << c.flag;
    }
}

// Smoothing reaches the picture: an 8-pixel checker of 2-pixel squares drawn 32 times its size
// shows only its two colours with nearest filtering, and blends between them with linear.
TEST_F(Renderer, SmoothingBlendsTheTexelsOfAMagnifiedPicture) {
    Picture checker(8, 8, Red);
    for (unsigned y = 0; y < 8; y++)
        for (unsigned x = 0; x < 8; x++)
            if ((x / 2 + y / 2) % 2) checker.Set(x, y, Blue);
    checker.Save("checker.png");
    ASys.GetPNG(6, "checker.png", 8);
    struct Case { float flag; bool blended; } cases[] = {{0, false}, {1.0f, true}};
    for (auto& c : cases) {
        ASys.DrawSet[49] = c.flag;
        double* cmd = AddImage(KindImage, 6, 0, 0, 0);
        cmd[3] = 400 * 32;
        cmd[4] = -400 * 32;
        RenderAndRead(0, c.flag ? "checker_linear.png" : "checker_nearest.png");
        // Along the middle of the second row of squares, between the picture's outer edges.
        int between = 0;
        for (int x = -96; x <= 96; x++) {
            RGBA p = FramePixel(x, -32);
            between += !Same(p, Red) && !Same(p, Blue);
        }
        if (c.blended) EXPECT_GT(between, 60) << "linear";
        else EXPECT_EQ(between, 0) << "nearest";
    }
    ASys.DrawSet[49] = 0;
}

TEST_F(Renderer, PolyCountAddsTwoPerQuadAndOnePerWedge) {
    LoadTestImages();
    AddRect(0, 0, 10, -10, Red, Red);
    AddCommand(KindOval)[3] = 10;
    AddImage(KindImage, 3, 0, 0, 0);
    RenderAndRead();
    EXPECT_EQ(ASys.PolyCount, 40);
    AddCommand(KindTri);
    RenderAndRead();
    EXPECT_EQ(ASys.PolyCount, 2);
    for (double kind : {7.0, 14.0, 51.0, -1.0, (double)NAN, 1e300}) AddCommand(kind);
    AddBlend(2);
    AddImage(KindImage, 30, 0, 0, 0);
    RenderAndRead();
    EXPECT_EQ(ASys.PolyCount, 0);
}

// One switch per change of picture: a run of one picture costs one switch, a blend command
// closes the batch, an unknown kind does not, and a full batch is reopened with a new switch.
TEST_F(Renderer, ABatchOpensOncePerChangeOfPicture) {
    LoadTestImages();
    struct Case {
        const char* what;
        std::vector<double> list;   // image slot, or -KindRect for a rectangle, or 1000 + mode for a blend
        int switches;
    } cases[] = {
        {"empty list", {}, 0},
        {"ten images of one slot", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 1},
        {"alternating slots", {3, 4, 3, 4, 3, 4, 3, 4, 3, 4}, 10},
        {"a blend between two images", {3, 1001, 3}, 2},
        {"a blend of the same mode between rectangles", {-1, 1001, -1}, 2},
        {"image then rectangle", {3, -1}, 2},
        {"blurred copy is its own picture", {3, -13, 3}, 3},
        {"unknown kind in the middle", {3, -7, 3}, 1},
        {"empty slot in the middle", {3, 30, 3}, 1},
    };
    for (auto& c : cases) {
        for (double v : c.list) {
            if (v >= 1000) AddBlend(v - 1000);
            else if (v == -1) AddRect(0, 0, 10, -10, Red, Red);
            else if (v == -13) AddImage(KindImageBlur, 3, 0, 0, 0);
            else if (v < 0) AddCommand(-v);
            else AddImage(KindImage, (int)v, 0, 0, 0);
        }
        int before = TextureSwitches;
        RenderAndRead();
        EXPECT_EQ(TextureSwitches - before, c.switches) << c.what;
    }
    // 1,390 ovals are 50,040 wedges: the batch passes 50,000 inside the last oval but one.
    for (int i = 0; i < 1390; i++) AddCommand(KindOval)[3] = 2;
    int before = TextureSwitches;
    RenderAndRead();
    EXPECT_EQ(TextureSwitches - before, 2);
    EXPECT_EQ(ASys.PolyCount, 1390 * 36);
}

TEST_F(Renderer, PublishingNeverReadsPastTheBuildList) {
    struct Case {
        int drawTo, published;
    } cases[] = {{0, 0}, {5, 5}, {DrawListMax, DrawListMax}, {DrawListMax + 1, DrawListMax},
                 {1 << 30, DrawListMax}, {-4, 0}};
    for (auto& c : cases) {
        ASys.DrawTo = c.drawTo;
        ASys.RenderBuffer();
        EXPECT_EQ(DrawToRT, c.published) << c.drawTo;
    }
    DrawToRT = 0;
    ASys.DrawTo = 0;
}
