// PNG loading into image slots: single images and sprite sheets repacked into square textures
// with a gutter, colour keys, the per-slot figures and log lines, files that do not hold a whole
// frame, sheets taller than wide, the clear stretches that cost no memory, and the blurred copy.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include "BackendSupport.h"
#include "RenderSupport.h"

// A sheet of cols x rows frames of side s, frame f painted (10 f + 5, 200, 100, 255).
static Picture Sheet(unsigned cols, unsigned rows, unsigned s, unsigned extraW = 0) {
    Picture p(cols * s + extraW, rows * s, {1, 2, 3, 255});
    for (unsigned r = 0; r < rows; r++)
        for (unsigned c = 0; c < cols; c++)
            for (unsigned y = 0; y < s; y++)
                for (unsigned x = 0; x < s; x++)
                    p.Set(c * s + x, r * s + y, {(unsigned char)(10 * (r * cols + c) + 5), 200, 100, 255});
    return p;
}

static std::string Load(int slot, const Picture& p, unsigned s, const char* name = "fixture.png") {
    p.Save(name);
    testing::internal::CaptureStdout();
    ASys.GetPNG(slot, name, s);
    return testing::internal::GetCapturedStdout();
}

class Png : public testing::Test {
protected:
    void SetUp() override {
        StartBackendOnce();
        ASys.ViewWidth = 800;
    }
};

TEST_F(Png, SlotFiguresFollowTheFileAndFrameSize) {
    struct Case {
        const char* what;
        Picture pic;
        unsigned s;
        int frames, side, perRow;
        float cellWz, scaled;
        const char* log;
    } cases[] = {
        {"single 32", Picture(32, 32, Red), 32, 1, 32, 32, 1.0f, 0.04f, "    Loaded 32x32 Image"},
        {"64x32 sheet", Sheet(2, 1, 32), 32, 2, 128, 3, 0.3125f, 0.05f,
         "    Loaded Spritesheet of 2 x 32x32 sprites"},
        {"4 columns of 24", Sheet(4, 1, 24), 24, 4, 128, 4, 0.25f, 0.04f,
         "    Loaded Spritesheet of 4 x 24x24 sprites"},
        {"5x2 sheet", Sheet(5, 2, 32), 32, 10, 256, 6, 40 / 256.0f, 0.05f,
         "    Loaded Spritesheet of 10 x 32x32 sprites"},
        {"60 columns", Sheet(60, 1, 32), 32, 60, 2400, 60, 40 / 2400.0f, 0.05f,
         "    Loaded Spritesheet of 60 x 32x32 sprites"},
        {"70 wide", Sheet(2, 1, 32, 6), 32, 2, 128, 3, 0.3125f, 0.05f,
         "    Loaded Spritesheet of 2 x 32x32 sprites"},
        // Twenty frames need four rows of six: the side grows from 128 to 256.
        {"2 columns by 10 rows", Sheet(2, 10, 32), 32, 20, 256, 6, 40 / 256.0f, 0.05f,
         "    Loaded Spritesheet of 20 x 32x32 sprites"},
        {"wider than a frame but shorter", Picture(64, 16, Red), 32, 0, 128, 3, 0.3125f, 0.05f,
         "    Loaded Spritesheet of 0 x 32x32 sprites"},
        {"narrower than its frame", Picture(10, 20, Red), 16, 1, 16, 16, 1.0f, 0.02f,
         "    Loaded 16x16 Image"},
    };
    for (auto& c : cases) {
        std::string out = Load(7, c.pic, c.s);
        EXPECT_NE(out.find(c.log), std::string::npos) << c.what << ": " << out;
        EXPECT_EQ(ASys.iFrames[7], c.frames) << c.what;
        EXPECT_EQ(iSize[7], c.side) << c.what;
        EXPECT_EQ(iFramesW[7], c.perRow) << c.what;
        EXPECT_FLOAT_EQ(iFramesWz[7], c.cellWz) << c.what;
        EXPECT_FLOAT_EQ(ASys.iSizeScaled[7], c.scaled) << c.what;
        EXPECT_EQ(ASys.iFramesSquare[7], (int)c.s) << c.what;
        EXPECT_EQ(Image[7].size(), (size_t)c.side * c.side * 4) << c.what;
        EXPECT_EQ(BlurredCopy(7).size(), Image[7].size()) << c.what;
    }
}

TEST_F(Png, FailedLoadsLeaveTheSlotEmpty) {
    Picture good(16, 16, Red);
    good.Save("good.png");
    FILE* f = fopen("notapng.png", "w");
    fputs("hello", f);
    fclose(f);
    struct Case {
        const char* path;
        unsigned s;
    } cases[] = {{"missing.png", 16}, {"notapng.png", 16}, {"good.png", 0}, {"good.png", 9000}};
    for (auto& c : cases) {
        ASys.GetPNG(9, "good.png", 16);
        ASSERT_EQ(ASys.iFrames[9], 1);
        testing::internal::CaptureStdout();
        ASys.GetPNG(9, c.path, c.s);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("> OMGERRORZ"), std::string::npos) << c.path << " " << c.s;
        EXPECT_EQ(ASys.iFrames[9], -1) << c.path << " " << c.s;
    }
}

TEST_F(Png, SlotNumbersOutsideTheGamesRangeChangeNothing) {
    Picture p(16, 16, Red);
    p.Save("good.png");
    for (int slot : {-1, 100, 102, 104, 105, 100000}) {
        int before = slot >= 0 && slot < ImageSlots ? ASys.iFrames[slot] : 0;
        testing::internal::CaptureStdout();
        ASys.GetPNG(slot, "good.png", 16);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Image number out of bounds") << slot;
        if (slot >= 0 && slot < ImageSlots) {
            EXPECT_EQ(ASys.iFrames[slot], before) << slot;
        }
    }
}

TEST_F(Png, ColourKeysAtTheirThresholds) {
    struct Case {
        RGBA in;
        RGBA single, sheet;
    } cases[] = {
        {{255, 0, 255, 255}, Clear, Clear},
        {{0, 255, 255, 255}, Clear, Clear},
        {{250, 0, 255, 255}, {250, 0, 255, 255}, {250, 0, 255, 255}},
        {{251, 4, 251, 255}, Clear, Clear},
        {{251, 5, 251, 255}, {251, 5, 251, 255}, {251, 5, 251, 255}},
        {{4, 251, 251, 255}, Clear, Clear},
        {{5, 251, 251, 255}, {5, 251, 251, 255}, {5, 251, 251, 255}},
        // Transparent in the file: a single image keeps its colour, a sheet clears it.
        {{10, 20, 30, 0}, {10, 20, 30, 0}, Clear},
    };
    for (auto& c : cases) {
        Picture single(8, 8, Red);
        single.Set(3, 5, c.in);
        Load(11, single, 8);
        RGBA got = PixelOf(Image[11], iSize[11], 3, 5);
        EXPECT_TRUE(Same(got, c.single)) << (int)c.in.r << "," << (int)c.in.g;
        EXPECT_TRUE(Same(PixelOf(Image[11], 8, 2, 5), Red));

        Picture sheet(16, 8, Red);
        sheet.Set(3, 5, c.in);
        Load(11, sheet, 8);
        got = PixelOf(Image[11], iSize[11], 4 + 3, 4 + 5);
        EXPECT_TRUE(Same(got, c.sheet)) << (int)c.in.r << "," << (int)c.in.g;
    }
}

// Every frame lands in its cell, in reading order, with a clear gutter around it.
TEST_F(Png, SheetFramesArePackedIntoCellsWithAGutter) {
    struct Case {
        unsigned cols, rows, s;
    } cases[] = {{5, 2, 32}, {2, 10, 32}, {4, 1, 24}, {60, 1, 32}};
    for (auto& c : cases) {
        Load(12, Sheet(c.cols, c.rows, c.s), c.s);
        int side = iSize[12], perRow = iFramesW[12], cell = c.s + 8;
        for (unsigned f = 0; f < c.cols * c.rows; f++) {
            int x0 = cell * (f % perRow), y0 = cell * (f / perRow);
            ASSERT_LE(y0 + cell, side) << "frame " << f << " past the texture";
            RGBA want = {(unsigned char)(10 * f + 5), 200, 100, 255};
            for (int d : {4, 4 + (int)c.s - 1}) {
                RGBA got = PixelOf(Image[12], side, x0 + d, y0 + d);
                EXPECT_TRUE(Same(got, want)) << c.cols << "x" << c.rows << " frame " << f;
            }
            for (int d : {3, 4 + (int)c.s}) {
                RGBA got = PixelOf(Image[12], side, x0 + d, y0 + 10);
                EXPECT_EQ(got.a, 0) << "gutter of frame " << f;
            }
        }
    }
    // The 5 x 2 sheet: source frame 5 (row 1, column 0) in cell (5, 0), frame 6 in cell (0, 1).
    Load(12, Sheet(5, 2, 32), 32);
    EXPECT_EQ(PixelOf(Image[12], 256, 5 * 40 + 4, 4).r, 55);
    EXPECT_EQ(PixelOf(Image[12], 256, 4, 40 + 4).r, 65);
}

TEST_F(Png, SingleImageSmallerThanItsFrameIsPaddedClear) {
    struct Case {
        unsigned w, h, s;
    } cases[] = {{10, 20, 16}, {16, 8, 16}, {3, 3, 16}, {16, 40, 16}};
    for (auto& c : cases) {
        Load(13, Picture(c.w, c.h, Red), c.s);
        ASSERT_EQ(iSize[13], (int)c.s);
        for (unsigned y = 0; y < c.s; y++) {
            for (unsigned x = 0; x < c.s; x++) {
                bool inside = x < c.w && y < c.h;
                RGBA got = PixelOf(Image[13], c.s, x, y);
                EXPECT_EQ(got.a, inside ? 255 : 0) << c.w << "x" << c.h << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(Png, BlurredCopySoftensEdgesWithinEachCell) {
    Picture p(32, 16, Clear);
    for (unsigned y = 4; y < 12; y++)
        for (unsigned x = 4; x < 12; x++) p.Set(x, y, {0, 0, 255, 255});
    for (unsigned y = 0; y < 16; y++)
        for (unsigned x = 16; x < 32; x++) p.Set(x, y, Red);
    Load(14, p, 16);
    EXPECT_TRUE(ImageBlur[14].empty()) << "no blurred copy until one is asked for";
    const std::vector<unsigned char>& blur = BlurredCopy(14);
    int side = iSize[14];
    // Frame 0: a blue square in the middle; frame 1 solid red, in the next cell (24 pixels on).
    RGBA inner = PixelOf(blur, side, 4 + 8, 4 + 8);
    EXPECT_TRUE(Near(inner, {0, 0, 255, 0}, 0));
    EXPECT_EQ(inner.a, 255);
    RGBA edge = PixelOf(blur, side, 4 + 3, 4 + 8);   // one pixel outside the square
    EXPECT_GT(edge.a, 0);
    EXPECT_LT(edge.a, 255);
    EXPECT_EQ(edge.b, 255);   // its colour is the square's, not darkened by the clear pixels
    EXPECT_EQ(PixelOf(blur, side, 4 + 1, 4 + 8).a, 0);   // three out: untouched
    // The red frame spreads two pixels into its gutter and no further.
    EXPECT_GT(PixelOf(blur, side, 24 + 2, 4 + 8).a, 0);
    EXPECT_EQ(PixelOf(blur, side, 24 + 1, 4 + 8).a, 0);
    EXPECT_EQ(PixelOf(blur, side, 24 - 1, 4 + 8).a, 0);
}

// How many of the whole memory pages of a pixel array the system keeps in memory.
static size_t ResidentPages(const std::vector<unsigned char>& px, size_t* pages) {
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    uintptr_t first = ((uintptr_t)px.data() + page - 1) / page * page;
    uintptr_t end = (uintptr_t)px.data() + px.size();
    *pages = (end - first) / page;
    std::vector<unsigned char> in(*pages);
    if (mincore((void*)first, *pages * page, in.data()) != 0) return *pages;
    size_t resident = 0;
    for (unsigned char b : in) resident += b & 1;
    return resident;
}

// A sheet of five 64-pixel frames fills one row of 72-pixel cells in a 512 texture: the rows
// below hold nothing, and their memory is given back, while every pixel reads as before. A new
// buffer costs nothing until it is painted.
TEST_F(Png, ClearStretchesOfAPictureCostNoMemory) {
    Load(12, Sheet(5, 1, 64), 64);
    ASSERT_EQ(iSize[12], 512);
    size_t pages = 0, resident = ResidentPages(Image[12], &pages);
    EXPECT_LE(resident, pages * 3 / 10) << resident << " of " << pages;
    EXPECT_TRUE(Same(PixelOf(Image[12], 512, 4 + 72 * 4, 4), {45, 200, 100, 255}));
    EXPECT_TRUE(Same(PixelOf(Image[12], 512, 300, 300), Clear));

    ASys.Buffer_Create(13, 512);
    resident = ResidentPages(Image[13], &pages);
    EXPECT_LE(resident, 1u) << resident << " of " << pages;
    ASys.Buffer_Fill(13, 255, 0, 0, 255);
    EXPECT_EQ(ResidentPages(Image[13], &pages), pages);
    EXPECT_TRUE(Same(PixelOf(Image[13], 512, 511, 511), Red));
    ASys.Buffer_Fill(13, 0, 0, 0, 0);
    EXPECT_LE(ResidentPages(Image[13], &pages), 1u) << "cleared again";
}
