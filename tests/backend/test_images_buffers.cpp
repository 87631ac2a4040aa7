// Software image buffers: creating, filling, plotting, lines (also of no length and with far-off
// end points), tiling frames of a sheet, and the slots the calls accept.
#include <gtest/gtest.h>
#include <cmath>
#include <set>
#include <utility>
#include "BackendSupport.h"
#include "RenderSupport.h"

static const RGBA Ink = {9, 8, 7, 200};

// The pixels of slot n that are not clear.
static std::set<std::pair<int, int>> Painted(int n) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < iSize[n]; y++)
        for (int x = 0; x < iSize[n]; x++)
            if (PixelOf(Image[n], iSize[n], x, y).a != 0) out.insert({x, y});
    return out;
}

class Buffers : public testing::Test {
protected:
    void SetUp() override {
        StartBackendOnce();
        ASys.ViewWidth = 800;
    }
};

TEST_F(Buffers, CreateMakesABlankSquareInTheGamesSlotsOnly) {
    ASys.Buffer_Fill(5, 1, 1, 1, 1);
    ASys.Buffer_Create(5, 64);
    EXPECT_EQ(ASys.iFrames[5], 1);
    EXPECT_EQ(iSize[5], 64);
    EXPECT_EQ(iFramesW[5], 64);
    EXPECT_FLOAT_EQ(iFramesWz[5], 1.0f);
    EXPECT_EQ(ASys.iFramesSquare[5], 64);
    EXPECT_FLOAT_EQ(ASys.iSizeScaled[5], 0.08f);
    EXPECT_EQ(Image[5].size(), 64u * 64 * 4);
    EXPECT_TRUE(Painted(5).empty());
    EXPECT_EQ(BlurredCopy(5), std::vector<unsigned char>(64u * 64 * 4, 0)) << "the blur of a clear picture";

    // Slots 101..104 and the rest are not buffers; a side no texture can have is refused too.
    struct Case {
        int n, s;
    } refused[] = {{101, 64}, {102, 64}, {-1, 64}, {105, 64}, {6, 0}, {6, -8}, {6, 20000}};
    for (auto& c : refused) {
        int frames = c.n >= 0 && c.n < ImageSlots ? ASys.iFrames[c.n] : 0;
        size_t bytes = c.n >= 0 && c.n < ImageSlots ? Image[c.n].size() : 0;
        ASys.Buffer_Create(c.n, c.s);
        if (c.n >= 0 && c.n < ImageSlots) {
            EXPECT_EQ(ASys.iFrames[c.n], frames) << c.n << " " << c.s;
            EXPECT_EQ(Image[c.n].size(), bytes) << c.n << " " << c.s;
        }
    }
}

TEST_F(Buffers, FillAndPlotClampAndStayInside) {
    ASys.Buffer_Create(5, 64);
    ASys.Buffer_Fill(5, 300, -5, 128, 255);
    EXPECT_TRUE(Same(PixelOf(Image[5], 64, 0, 0), {255, 0, 128, 255}));
    EXPECT_TRUE(Same(PixelOf(Image[5], 64, 63, 63), {255, 0, 128, 255}));

    struct Case {
        float x, y;
        bool set;
        int px, py;
    } plots[] = {
        {3.7f, -0.2f, false, 0, 0}, {3.7f, 0.2f, true, 3, 0}, {63.9f, 63.9f, true, 63, 63},
        {64, 0, false, 0, 0},       {-0.5f, 4, false, 0, 0},  {NAN, 4, false, 0, 0},
        {1e30f, 4, false, 0, 0},
    };
    for (auto& c : plots) {
        ASys.Buffer_Fill(5, 0, 0, 0, 0);
        ASys.Buffer_Plot(5, c.x, c.y, 9, 8, 7, 200.9f);
        auto got = Painted(5);
        if (!c.set) {
            EXPECT_TRUE(got.empty()) << c.x << "," << c.y;
            continue;
        }
        ASSERT_EQ(got.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(*got.begin(), std::make_pair(c.px, c.py));
        EXPECT_TRUE(Same(PixelOf(Image[5], 64, c.px, c.py), Ink));
    }

    // A screenshot gives slot 100 another shape: painting by a buffer's old side leaves it alone.
    ASys.Buffer_Create(100, 64);
    Image[100].assign(16, 42);
    ASys.Buffer_Fill(100, 1, 2, 3, 4);
    ASys.Buffer_Plot(100, 0, 0, 1, 2, 3, 4);
    EXPECT_EQ(Image[100], std::vector<unsigned char>(16, 42));
}

TEST_F(Buffers, LinesSetOnePixelPerStepAndAlwaysEnd) {
    using P = std::set<std::pair<int, int>>;
    P row10;
    for (int x = 0; x < 64; x++) row10.insert({x, 10});
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        P want;
    } cases[] = {
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"right to left", 5, 2, 2, 2, {{2, 2}, {3, 2}, {4, 2}}},
        {"upward", 1, 4, 1, 1, {{1, 1}, {1, 2}, {1, 3}}},
        {"zero length", 2, 2, 2, 2, {}},
        {"zero length off the grid", 2.5f, 2.5f, 2.5f, 2.5f, {}},
        {"far-off end points", -1e30f, 10, 1e30f, 10, row10},
        {"far outside", 1e30f, 1e30f, 2e30f, 2e30f, {}},
        {"infinite end points", -INFINITY, 10, INFINITY, 10, {}},
        {"not a number", NAN, 3, 10, 3, {}},
    };
    for (auto& c : cases) {
        ASys.Buffer_Create(5, 64);
        ASys.Buffer_Line(5, c.x1, c.y1, c.x2, c.y2, 9, 8, 7, 200);
        EXPECT_EQ(Painted(5), c.want) << c.what;
    }
}

TEST_F(Buffers, TileCopiesTheOpaquePixelsOfOneFrame) {
    // Source: a 6 x 2 sheet of 32-pixel frames, 6 frames to a texture row; frame f painted
    // (f + 1, 0, 0) with a clear pixel at its (5, 5).
    Picture sheet(6 * 32, 2 * 32, Clear);
    for (int f = 0; f < 12; f++)
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
                if (!(x == 5 && y == 5))
                    sheet.Set(f % 6 * 32 + x, f / 6 * 32 + y, {(unsigned char)(f + 1), 0, 0, 255});
    sheet.Save("tiles.png");
    ASys.GetPNG(20, "tiles.png", 32);
    ASSERT_EQ(iFramesW[20], 6);

    struct Case {
        const char* what;
        float x, y;
        int frame;
        int count;     // pixels set in the 64 x 64 target
        int red;       // their colour
    } cases[] = {
        {"frame 3 at the origin", 0, 0, 3, 32 * 32 - 1, 4},
        {"frame 7, second texture row", 10, 20, 7, 32 * 32 - 1, 8},
        {"half off the left", -10, 0, 0, 22 * 32, 1},
        {"frame out of range", 0, 0, 12, 0, 0},
        {"negative frame", 0, 0, -1, 0, 0},
    };
    for (auto& c : cases) {
        ASys.Buffer_Create(5, 64);
        ASys.Buffer_Tile(5, 20, c.x, c.y, c.frame);
        auto got = Painted(5);
        EXPECT_EQ((int)got.size(), c.count) << c.what;
        for (auto& p : got) {
            EXPECT_EQ(PixelOf(Image[5], 64, p.first, p.second).r, c.red) << c.what;
            break;
        }
    }
    // Clear source pixels leave the target as it was.
    ASys.Buffer_Create(5, 64);
    ASys.Buffer_Fill(5, 50, 60, 70, 255);
    ASys.Buffer_Tile(5, 20, 0, 0, 3);
    EXPECT_TRUE(Same(PixelOf(Image[5], 64, 5, 5), {50, 60, 70, 255}));
    EXPECT_TRUE(Same(PixelOf(Image[5], 64, 6, 5), {4, 0, 0, 255}));

    // A single image is read from offset (4, 4): its last four rows and columns are not copied.
    Picture single(16, 16, {7, 7, 7, 255});
    single.Save("single.png");
    ASys.GetPNG(21, "single.png", 16);
    ASys.Buffer_Create(5, 64);
    ASys.Buffer_Tile(5, 21, 0, 0, 0);
    EXPECT_EQ(Painted(5).size(), 12u * 12);

    // Neither end may be a slot outside the table or one without a square of pixels.
    ASys.Buffer_Create(5, 64);
    for (int other : {101, 103, -1, 105}) {
        ASys.Buffer_Tile(5, other, 0, 0, 0);
        ASys.Buffer_Tile(other, 20, 0, 0, 0);
    }
    EXPECT_TRUE(Painted(5).empty());
}

// The screenshot's slot takes a buffer, and the grabbed screen can be painted like any picture.
TEST_F(Buffers, ScreenshotAndGrabSlotsCanBePainted) {
    ASys.Buffer_Create(100, 16);
    EXPECT_EQ(ASys.iFrames[100], 1);
    EXPECT_EQ(iSize[100], 16);
    ASys.Buffer_Plot(100, 3, 4, 9, 8, 7, 200);
    EXPECT_EQ(Painted(100), (std::set<std::pair<int, int>>{{3, 4}}));

    ASys.GrabBuffer();
    ASSERT_GT(iSize[102], 0);
    ASys.Buffer_Fill(102, 1, 2, 3, 4);
    EXPECT_TRUE(Same(PixelOf(Image[102], iSize[102], 0, 0), {1, 2, 3, 4}));
    ASys.Buffer_Plot(102, 5, 6, 9, 8, 7, 200);
    EXPECT_TRUE(Same(PixelOf(Image[102], iSize[102], 5, 6), Ink));
}
