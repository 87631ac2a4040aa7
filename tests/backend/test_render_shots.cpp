// Reading the window back: the screenshot taken while F10 is held (the frame just drawn, upright
// and opaque), the screen grab into slot 102 at several framebuffer sizes, and PNG saving with its
// checks and error lines.
#include <gtest/gtest.h>
#include <unistd.h>
#include "BackendSupport.h"
#include "RenderSupport.h"

static bool Decode(const char* path, std::vector<unsigned char>& px, unsigned& w, unsigned& h) {
    return lodepng::decode(px, w, h, path) == 0;
}

class Shots : public testing::Test {
protected:
    void SetUp() override {
        StartBackendOnce();
        FreshFrameState();
    }
};

TEST_F(Shots, F10SavesTheFrameJustDrawnUprightAndOpaque) {
    // A frame of green first, so a file holding the previous frame would show it.
    AddRect(0, 0, 800, -600, Green, Green);
    ASys.RenderBuffer();
    ASys.DrawTo = 0;
    ASys.RenderSys(0);

    // Red on the top quarter, half transparent, which leaves its own alpha in the framebuffer.
    AddRect(0, -225, 800, -150, {255, 0, 0, 128}, {255, 0, 0, 128});
    remove("shot.png");
    testing::internal::CaptureStdout();
    RenderAndRead(0, "shot.png");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("> Saving Image - 800x600  ~ shot.png\n"), std::string::npos) << out;

    std::vector<unsigned char> px;
    unsigned w = 0, h = 0;
    ASSERT_TRUE(Decode("shot.png", px, w, h));
    EXPECT_EQ(w, 800u);
    EXPECT_EQ(h, 600u);
    EXPECT_TRUE(Near(PixelOf(px, w, 400, 10), {128, 0, 0, 255}, 1));   // the top row is on top
    EXPECT_TRUE(Near(PixelOf(px, w, 400, 590), {0, 0, 0, 255}, 0));   // this frame, not the last
    size_t opaque = 0;
    for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] == 255;
    EXPECT_EQ(opaque, (size_t)w * h);

    // Without F10 nothing is written.
    remove("shot.png");
    ASys.RenderSys(0);
    EXPECT_NE(access("shot.png", F_OK), 0);
}

// The screen lies upright and centred in the smallest square texture of a power-of-two side
// (64 at least) that holds it; the rest of a fresh slot stays clear.
TEST_F(Shots, GrabPutsTheScreenInTheMiddleOfASquareTexture) {
    struct Case {
        int w, h, side, ox, oy;
        float scaled;
    } cases[] = {
        {800, 600, 1024, 112, 212, 1.28f},
        {1024, 768, 1024, 0, 128, 1.0f},
        {50, 40, 64, 7, 12, 1.28f},
        {3000, 2000, 4096, 548, 1048, 4096 / 3000.0f},
    };
    for (auto& c : cases) {
        ASys.CanvasWidth = c.w;
        ASys.CanvasHeight = c.h;
        Image[102].clear();
        ASys.GrabBuffer();
        ASSERT_EQ(iSize[102], c.side) << c.w;
        EXPECT_EQ(ASys.iFrames[102], 1);
        EXPECT_EQ(iFramesW[102], c.side);
        EXPECT_FLOAT_EQ(iFramesWz[102], 1.0f);
        EXPECT_FLOAT_EQ(ASys.iSizeScaled[102], c.scaled);
        EXPECT_EQ(BlurredCopy(102).size(), Image[102].size());
        struct Spot {
            int x, y, alpha;
        } spots[] = {{c.ox, c.oy, 255}, {c.ox + c.w - 1, c.oy + c.h - 1, 255},
                     {c.ox - 1, c.oy, 0}, {c.ox, c.oy + c.h, 0}};
        for (auto& s : spots) {
            if (s.x < 0 || s.y < 0 || s.x >= c.side || s.y >= c.side) continue;
            EXPECT_EQ(PixelOf(Image[102], c.side, s.x, s.y).a, s.alpha) << c.w << " at " << s.x << "," << s.y;
        }
    }
    // A screen longer than the largest texture leaves the last grab as it was.
    ASys.CanvasWidth = 5000;
    ASys.CanvasHeight = 100;
    ASys.GrabBuffer();
    EXPECT_EQ(iSize[102], 4096);
    ASys.RenderSys(0);   // back to the window's own size
}

// The grab keeps the screen upright: a frame red at its top left and blue at its bottom right
// lies the same way up in slot 102, pixel for pixel.
TEST_F(Shots, GrabKeepsTheScreenUpright) {
    AddRect(-200, -150, 400, -300, Red, Red);
    AddRect(200, 150, 400, -300, Blue, Blue);
    RenderAndRead(0, "grabbed.png");
    ASys.GrabBuffer();
    ASSERT_EQ(iSize[102], 1024);
    const int ox = 112, oy = 212;   // the 800 x 600 screen's place in the texture
    struct Spot { int x, y; RGBA want; } spots[] = {
        {10, 10, Red}, {399, 299, Red}, {790, 590, Blue}, {400, 300, Blue}, {790, 10, Black}, {10, 590, Black},
    };
    for (auto& s : spots) {
        EXPECT_TRUE(Same(PixelOf(Image[102], 1024, ox + s.x, oy + s.y), s.want)) << s.x << "," << s.y;
        EXPECT_TRUE(Same(PixelOf(Image[100], 800, s.x, s.y), s.want)) << "frame at " << s.x << "," << s.y;
    }
}

// Drawn centred at size 1 (size factor 400, as the core's DrawBuffer sends it), the grab covers
// the canvas exactly: paint the screen's place in the texture and look at the canvas edges.
TEST_F(Shots, GrabbedScreenDrawnAtSizeOneCoversTheCanvas) {
    RenderAndRead();
    ASys.GrabBuffer();
    ASSERT_EQ(iSize[102], 1024);
    for (int y = 0; y < 1024; y++)
        for (int x = 0; x < 1024; x++) {
            bool screen = x >= 112 && x < 912 && y >= 212 && y < 812;
            RGBA c = !screen ? RGBA{0, 255, 0, 255} : x < 512 ? RGBA{255, 0, 0, 255} : RGBA{0, 0, 255, 255};
            memcpy(&Image[102][((size_t)y * 1024 + x) * 4], &c, 4);
        }
    AddImage(KindImage, 102, 0, 0, 0);
    RenderAndRead();
    struct Spot {
        double x, y;
        RGBA want;
    } spots[] = {{-400, -300, Red}, {-400, 299, Red}, {-1, 0, Red}, {0, 0, Blue}, {399, -300, Blue}, {399, 299, Blue}};
    for (auto& s : spots) EXPECT_TRUE(Same(FramePixel(s.x, s.y), s.want)) << s.x << "," << s.y;
}

TEST_F(Shots, SavePngChecksTheArrayAndReportsFailures) {
    ASys.Buffer_Create(5, 64);
    ASys.Buffer_Fill(5, 10, 20, 30, 255);
    mkdir("out", 0755);
    struct Case {
        const char* path;
        int slot;
        unsigned w, h;
        int error;   // 0: written
    } cases[] = {
        {"out/ok.png", 5, 64, 64, 0},
        {"out/part.png", 5, 32, 16, 0},          // fewer pixels than the array holds: its start
        {"out/toowide.png", 5, 65, 64, 84},      // more than it holds: refused
        {"out/huge.png", 5, 1u << 20, 1u << 20, 84},
        {"out/noslot.png", -1, 8, 8, 84},
        {"out/noslot2.png", ImageSlots, 8, 8, 84},
        {"missing/folder/x.png", 5, 64, 64, 79},
    };
    for (auto& c : cases) {
        testing::internal::CaptureStdout();
        ASys.SavePNG(c.path, c.slot, c.w, c.h);
        std::string out = testing::internal::GetCapturedStdout();
        char want[256];
        snprintf(want, sizeof want, "> Saving Image - %ix%i  ~ %s\n", (int)c.w, (int)c.h, c.path);
        EXPECT_NE(out.find(want), std::string::npos) << out;
        std::vector<unsigned char> px;
        unsigned w = 0, h = 0;
        if (c.error == 0) {
            EXPECT_EQ(out.find("didn't work"), std::string::npos) << out;
            ASSERT_TRUE(Decode(c.path, px, w, h)) << c.path;
            EXPECT_EQ(w, c.w);
            EXPECT_TRUE(Near(PixelOf(px, w, 0, 0), {10, 20, 30, 255}, 0));
        } else {
            snprintf(want, sizeof want, "The image save didn't work.  All the images are unsaved!! %i\n",
                     c.error);
            EXPECT_NE(out.find(want), std::string::npos) << c.path << ": " << out;
            EXPECT_NE(access(c.path, F_OK), 0) << c.path;
        }
    }
}
