// The core's image calls over the backend: the asset path LoadImg builds, the buffer calls that
// paint in the current colour, and the screenshot call. The painting itself, the decoding and the
// read-back are the backend tests' part.
#include <gtest/gtest.h>
#include "CoreSupport.h"
#include "RenderSupport.h"

namespace {

VELKCore& G = TestCore;

class ImageCalls : public testing::Test {
protected:
    void SetUp() override { StartCoreOnce(); }
};

// The core builds the path under home/Data/552, turns backslashes into slashes and adds ".png"
// unless the name ends in one of three spellings of it.
TEST_F(ImageCalls, LoadImgFindsTheAssetPath) {
    struct Case {
        const char* name;
        const char* file;
        const char* log;
    } cases[] = {
        {"sprites\\hero", "Data/552/sprites/hero.png", "Load Image : sprites/hero \n"},
        {"hero.PNG", "Data/552/hero.PNG", "Load Image : hero.PNG \n"},
        {"hero.Png", "Data/552/hero.Png", "Load Image : hero.Png \n"},
        {"hero.png", "Data/552/hero.png", "Load Image : hero.png \n"},
        {"hero.pNg", "Data/552/hero.pNg.png", "Load Image : hero.pNg \n"},
        {"hero.jpg", "Data/552/hero.jpg.png", "Load Image : hero.jpg \n"},
        {"a.b", "Data/552/a.b.png", "Load Image : a.b \n"},
        {"png", "Data/552/png.png", "Load Image : png \n"},
    };
    for (auto& c : cases) {
        MakeDirs(c.file);
        Picture(16, 16, Red).Save(c.file);
        testing::internal::CaptureStdout();
        G.LoadImg(15, c.name, 16);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.log), std::string::npos) << out;
        EXPECT_EQ(ASys.iFrames[15], 1) << c.name;
        remove(c.file);
    }
    testing::internal::CaptureStdout();
    G.LoadImg(15, "gone", 16);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("OMGERRORZ"), std::string::npos);
    EXPECT_EQ(ASys.iFrames[15], -1);
    G.LoadImg(15, "gone", -32);
    EXPECT_EQ(ASys.iFrames[15], -1);
}

TEST_F(ImageCalls, BufferCallsPaintInTheCurrentColour) {
    G.CreateBuffer(5, 32);
    ASys.DrawSet[0] = 127.5f;
    ASys.DrawSet[1] = 255;
    ASys.DrawSet[2] = 0;
    ASys.DrawSet[3] = 0;
    G.BufferPlot(5, 10, 20);
    EXPECT_TRUE(Same(PixelOf(Image[5], 32, 10, 20), {255, 0, 0, 127}));
    G.BufferLine(5, 0, 3, 4, 3);
    EXPECT_TRUE(Same(PixelOf(Image[5], 32, 3, 3), {255, 0, 0, 127}));
    G.BufferFill(5, 1, 2, 3, 4);
    EXPECT_TRUE(Same(PixelOf(Image[5], 32, 10, 20), {1, 2, 3, 4}));
    G.BufferCLS(5);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) ASSERT_EQ(PixelOf(Image[5], 32, x, y).a, 0) << x << "," << y;
}

TEST_F(ImageCalls, ScreenshotWritesTheNamedFile) {
    snprintf(ASys.ScreenshotName, sizeof ASys.ScreenshotName, "core_shot.png");
    ASys.RenderBuffer();
    ASys.RenderSys(0);
    G.TakeScreenshot();
    std::vector<unsigned char> px;
    unsigned w = 0, h = 0;
    ASSERT_EQ(lodepng::decode(px, w, h, "core_shot.png"), 0u);
    EXPECT_EQ(w, 800u);
    EXPECT_EQ(h, 600u);
}

}  // namespace
