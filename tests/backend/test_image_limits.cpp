// How large a picture an image slot takes: sprite sheets whose texture passes 4096 pixels load
// and draw as long as the driver holds the texture and the memory stays sane; beyond either the
// load is refused and logged. The backend is started alone, without the core or the game.
#include <gtest/gtest.h>
#include "RenderSupport.h"

VELKSys ASys;

class ImageLimits : public testing::Test {
protected:
    static void SetUpTestSuite() { ASys.SysInit("Image limits"); }
    void SetUp() override { ASys.ViewWidth = 800; }
};

// A sheet of `columns` 32-pixel frames in one row; frame f painted (f % 200, 100, 200).
static void SaveSheet(const char* path, int columns) {
    Picture p(columns * 32, 32, {0, 0, 0, 255});
    for (int f = 0; f < columns; f++)
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) p.Set(f * 32 + x, y, {(unsigned char)(f % 200), 100, 200, 255});
    p.Save(path);
}

TEST_F(ImageLimits, TheDriversLargestTextureIsAskedAtStartUp) {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    ASSERT_GT(side, 0);
    EXPECT_EQ(DriverTextureSide, side);
    EXPECT_EQ(LargestTextureSide(), side < 8192 ? side : 8192);
}

TEST_F(ImageLimits, SheetsPastFourThousandPixelsLoadAndDraw) {
    // 125 frames of 40-pixel cells: a texture 5000 pixels wide, kept as it is.
    SaveSheet("wide.png", 125);
    ASys.GetPNG(7, "wide.png", 32);
    ASSERT_EQ(ASys.iFrames[7], 125);
    EXPECT_EQ(iSize[7], 5000);
    EXPECT_EQ(iFramesW[7], 125);

    SetClear(0, 0, 0);
    AddImage(KindImage, 7, 124, 0, 0);
    RenderAndRead(0, "wide_frame.png");
    EXPECT_TRUE(Same(FramePixel(0, 0), {124, 100, 200, 255}));
}

TEST_F(ImageLimits, SheetsTheDriverOrMemoryCannotHoldAreRefused) {
    SaveSheet("side2048.png", 40);   // 40 cells of 40 pixels: a 2048 texture
    SaveSheet("side8200.png", 205);  // 8200 pixels: past the 256 MB of an 8192 square
    struct Case {
        const char* path;
        int driver;   // the driver's largest side for this case
        int frames;   // -1: refused
    } cases[] = {
        {"side2048.png", 0, 40},
        {"side2048.png", 1024, -1},
        {"side2048.png", 2048, 40},
        {"side8200.png", 16384, -1},
    };
    int driver = DriverTextureSide;
    for (auto& c : cases) {
        DriverTextureSide = c.driver;
        testing::internal::CaptureStdout();
        ASys.GetPNG(8, c.path, 32);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ASys.iFrames[8], c.frames) << c.path << " on " << c.driver;
        if (c.frames < 0) {
            EXPECT_NE(out.find("> OMGERRORZ"), std::string::npos) << out;
        }
    }
    DriverTextureSide = driver;
}
