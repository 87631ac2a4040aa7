// One scene with every kind of command, compared pixel for pixel with a stored picture rendered
// by Mesa's llvmpipe (the test command pins it). On a difference the frame is left in the
// scratch folder as scene_actual.png to look at; a reviewed one may replace the stored picture.
#include <gtest/gtest.h>
#include "BackendSupport.h"
#include "RenderSupport.h"

static const RGBA Orange = {255, 128, 0, 255};
static const RGBA Sky = {40, 120, 255, 255};

// A 4-frame sheet of 32-pixel frames: a ring in a different colour per frame, magenta keyed out.
static void LoadSceneSheet() {
    Picture sheet(128, 32, {255, 0, 255, 255});
    const RGBA ring[4] = {{255, 60, 60, 255}, {60, 255, 60, 255}, {60, 60, 255, 255}, {255, 255, 60, 255}};
    for (int f = 0; f < 4; f++)
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) {
                int dx = x - 16, dy = y - 16, d = dx * dx + dy * dy;
                if (d < 15 * 15 && d > 8 * 8) sheet.Set(f * 32 + x, y, ring[f]);
                if (y < 4 && x > 12 && x < 20) sheet.Set(f * 32 + x, y, White);   // marks the top
            }
    sheet.Save("scene_sheet.png");
    ASys.GetPNG(40, "scene_sheet.png", 32);
}

static void BuildScene() {
    SetClear(20, 24, 40);
    double* c = AddRect(-250, -150, 200, -120, Orange, Sky);
    c[18] = 15;
    c = AddCommand(KindOval);
    c[1] = 0;
    c[2] = -150;
    c[3] = 160;
    c[4] = -100;
    ColourA(c, White);
    ColourB(c, {200, 0, 120, 255});
    c = AddCommand(KindFan);
    c[1] = 250;
    c[2] = -150;
    c[3] = 150;
    c[4] = -150;
    c[18] = 5;
    ColourA(c, Orange);
    ColourB(c, {30, 30, 90, 255});
    c = AddCommand(KindTri);
    double tri[6] = {-250, 20, -330, 150, -170, 150};
    for (int i = 0; i < 6; i++) c[1 + i] = tri[i];
    ColourA(c, Sky);
    ColourB(c, White);
    c = AddCommand(KindQuad);
    double quad[8] = {-100, 140, 60, 100, 80, 40, -80, 30};
    for (int i = 0; i < 8; i++) c[1 + i] = quad[i];
    ColourA(c, {0, 200, 100, 255});
    ColourB(c, {0, 60, 30, 255});
    for (int f = 0; f < 4; f++) {
        c = AddImage(KindImage, 40, f, 140 + 45 * f, 60);
        c[18] = 20 * f;
    }
    c = AddImage(KindImageBlur, 40, 1, 320, 160);
    c[3] = 1600;
    c[4] = -1600;
    c = AddImage(KindQuadImage, 40, 3, 0, 0);
    double corners[8] = {120, 120, 220, 140, 200, 240, 110, 220};
    for (int i = 0; i < 8; i++) c[1 + i] = corners[i];
    AddBlend(BlendAdd);
    AddRect(0, 200, 300, -60, {90, 0, 0, 255}, {0, 0, 90, 255});
    AddBlend(BlendAlpha);
    AddRect(0, 260, 780, -20, {255, 255, 255, 100}, {255, 255, 255, 100});
}

TEST(RenderScene, MatchesTheStoredPicture) {
    StartBackendOnce();
    ASys.ViewWidth = 800;
    ASys.DrawTo = 0;
    ASys.DrawSet[49] = 0;
    LoadSceneSheet();
    BuildScene();
    const std::vector<unsigned char>& frame = RenderAndRead(0, "scene_actual.png");
    ASSERT_EQ(ASys.CanvasWidth, 800);
    ASSERT_EQ(ASys.CanvasHeight, 600);

    std::vector<unsigned char> want;
    unsigned w = 0, h = 0;
    ASSERT_EQ(lodepng::decode(want, w, h, VELK_SOURCE_DIR "/tests/backend/render_scene.png"), 0u);
    ASSERT_EQ(w, 800u);
    ASSERT_EQ(h, 600u);
    size_t differ = 0;
    for (size_t i = 0; i < want.size(); i++) differ += want[i] != frame[i];
    EXPECT_EQ(differ, 0u) << "see scene_actual.png in this test's scratch folder";
    if (differ == 0) remove("scene_actual.png");
}
