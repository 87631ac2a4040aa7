// The virtual canvas worked out after every render, in real windows of several shapes: the
// canvas width (800, or 512 for tall windows, taking effect one render late), the height from
// the aspect, and the 32-unit trim of a side more than twice the other.
#include <gtest/gtest.h>
#include <cmath>
#include "CoreSupport.h"
#include "backend/BackendState.h"

namespace {

VELKCore& G = TestCore;

// One render; the canvas size it works out goes where a game keeps it.
float CanvasW = 0, CanvasH = 0;
void Render() { G.RenderGame(CanvasW, CanvasH); }

void ResizeAndRender(int w, int h, int renders) {
    glfwSetWindowSize(window, w, h);
    for (int i = 0; i < renders; i++) Render();
}

TEST(Canvas, StartsWithTheFiguresOfTheFirstWindow) {
    StartCoreOnce();
    // Before any render the draw calls already work with finite figures.
    EXPECT_EQ(rw2, 400);
    EXPECT_EQ(rh2, 300);
    EXPECT_FLOAT_EQ(ViewScale, 0.0025f);   // 2 / 800
    EXPECT_EQ(ASys.iFrames[0], -1);
    EXPECT_EQ(ASys.iFrames[99], -1);
    EXPECT_EQ(ASys.iFrames[102], -1);
    for (int slot : {100, 101, 103, 104}) EXPECT_EQ(ASys.iFrames[slot], 0) << slot;

    // The frame-rate line of that first update lands on the screen too.
    int font = ASys.FontImage, frames = ASys.iFrames[51];
    ASys.FontImage = 51;
    ASys.iFrames[51] = 96;
    G.DebugMode = 1;
    ASys.DrawTo = 0;
    G.BufferGame();
    ASSERT_GT(DrawToRT, 0);
    for (int i = 0; i < DrawToRT * DrawCommandSize; i++) ASSERT_TRUE(std::isfinite(DrawR[i])) << i;
    G.DebugMode = 0;
    G.BufferGame();
    ASys.FontImage = font;
    ASys.iFrames[51] = frames;
}

TEST(Canvas, FiguresFollowTheWindowShape) {
    StartCoreOnce();
    // The view width's image scale 800 / width and view scale 2 / width: 1 and 0.0025 at 800,
    // 1.5625 and 0.00390625 at 512.
    struct Case {
        int w, h, renders;
        float vw, vh;
        int rw2, rh2, bump;
        float viewWidth, imageScale, viewScale;
    } cases[] = {
        {800, 600, 2, 800, 600, 400, 300, 0, 800, 1, 0.0025f},
        {600, 800, 1, 800, 1066.6667f, 400, 533, 0, 512, 1.5625f, 0.00390625f},   // first render still reports 800
        {600, 800, 1, 512, 682.6667f, 256, 341, 0, 512, 1.5625f, 0.00390625f},
        {1000, 300, 2, 768, 240, 368, 120, 2, 800, 1, 0.0025f},
        {300, 1000, 2, 512, 1674.6667f, 256, 821, 1, 512, 1.5625f, 0.00390625f},
        {700, 700, 2, 800, 800, 400, 400, 0, 800, 1, 0.0025f},
        {1000, 500, 2, 800, 400, 400, 200, 0, 800, 1, 0.0025f},           // exactly 2:1 is not trimmed
        {500, 1000, 2, 512, 1024, 256, 512, 0, 512, 1.5625f, 0.00390625f},
    };
    for (auto& c : cases) {
        ResizeAndRender(c.w, c.h, c.renders);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(G.RealW, c.w);
        EXPECT_EQ(G.RealH, c.h);
        EXPECT_NEAR(CanvasW, c.vw, 1e-3);
        EXPECT_NEAR(CanvasH, c.vh, 1e-3);
        EXPECT_EQ(rw2, c.rw2);
        EXPECT_EQ(rh2, c.rh2);
        EXPECT_EQ(iBump, c.bump);
        EXPECT_FLOAT_EQ(ASys.ViewWidth, c.viewWidth);
        EXPECT_FLOAT_EQ(ASys.ImageScale, c.imageScale);
        EXPECT_FLOAT_EQ(ViewScale, c.viewScale);
        EXPECT_FLOAT_EQ(ASys.offx, (float)c.rw2);
        EXPECT_FLOAT_EQ(ASys.offy, (float)c.rh2);
    }
    ResizeAndRender(800, 600, 2);
}

}  // namespace
