// The drawing state: colours with clamping, gradients, the palette and hue colours, alphas, line
// thickness, the clear colour and its fade, smoothing, and the blend commands.
#include <cmath>
#include "DrawingFixture.h"

TEST_F(DrawingTest, ColourCallsSetBothColoursClamped) {
    struct Case {
        const char* name;
        void (*call)(MyGame&);
        float set[8];   // alpha, red, green, blue of colour A, then of colour B
    };
    const Case cases[] = {
        {"reset", [](MyGame& g) { g.ResetDraw(); }, {255, 255, 255, 255, 255, 255, 255, 255}},
        {"clamped", [](MyGame& g) { g.SetCol(300, -5, 128, 1.5f); }, {255, 255, 0, 128, 255, 255, 0, 128}},
        {"alpha kept", [](MyGame& g) { g.Alpha(0.5f); g.SetCol(10, 20, 30); }, {127.5f, 10, 20, 30, 127.5f, 10, 20, 30}},
        {"not a number", [](MyGame& g) { g.SetCol(NAN, 5, 5, NAN); }, {0, 0, 5, 5, 0, 0, 5, 5}},
        {"gradient", [](MyGame& g) { g.SetGradient(255, 0, 0, 1, 0, 0, 255, 0.5f); },
         {127.5f, 0, 0, 255, 255, 255, 0, 0}},
        {"gradient clamped", [](MyGame& g) { g.SetGradient(-1, 999, 0, 2, 0, 0, 0, -1); },
         {0, 0, 0, 0, 255, 0, 255, 0}},
        {"Alpha below 0", [](MyGame& g) { g.Alpha(-1); }, {0, 255, 255, 255, 0, 255, 255, 255}},
        {"SetAlpha above 1", [](MyGame& g) { g.SetAlpha(0.2f); g.SetAlpha(2); }, {255, 255, 255, 255, 255, 255, 255, 255}},
        {"Ink 12 orange", [](MyGame& g) { g.Alpha(0); g.Ink(12); }, {255, 255, 128, 0, 255, 255, 128, 0}},
        {"Ink 9 white", [](MyGame& g) { g.Ink(9); }, {255, 255, 255, 255, 255, 255, 255, 255}},
        {"Ink 7 violet", [](MyGame& g) { g.Ink(7); }, {255, 180, 0, 255, 255, 180, 0, 255}},
        {"Ink -1 white", [](MyGame& g) { g.Ink(-1); }, {255, 255, 255, 255, 255, 255, 255, 255}},
        {"Ink -13 violet", [](MyGame& g) { g.Ink(-13); }, {255, 180, 0, 255, 255, 180, 0, 255}},
        {"InkRot 0 red", [](MyGame& g) { g.InkRot(0); }, {255, 255, 0, 0, 255, 255, 0, 0}},
        {"InkRot 120 green", [](MyGame& g) { g.InkRot(120); }, {255, 0, 255, 0, 255, 0, 255, 0}},
        {"InkRot 240 blue", [](MyGame& g) { g.InkRot(240); }, {255, 0, 0, 255, 255, 0, 0, 255}},
        {"InkRot 420 yellow", [](MyGame& g) { g.InkRot(420); }, {255, 255, 255, 0, 255, 255, 255, 0}},
        {"InkRot pale", [](MyGame& g) { g.InkRot(30, 0.5f, 1); }, {255, 255, 191.25f, 127.5f, 255, 255, 191.25f, 127.5f}},
        {"InkRot grey", [](MyGame& g) { g.InkRot(0, 0, 0.5f); }, {255, 127.5f, 127.5f, 127.5f, 255, 127.5f, 127.5f, 127.5f}},
        {"InkRot saturated", [](MyGame& g) { g.InkRot(0, 1, 1.5f); }, {255, 255, 0, 0, 255, 255, 0, 0}},
        {"InkRot pale red", [](MyGame& g) { g.InkRot(0, 0.5f); }, {255, 255, 127.5f, 127.5f, 255, 255, 127.5f, 127.5f}},
        {"InkRot -30 stays in the first sector", [](MyGame& g) { g.InkRot(-30); }, {255, 255, 0, 0, 255, 255, 0, 0}},
        {"InkRot -90", [](MyGame& g) { g.InkRot(-90); }, {255, 255, 0, 255, 255, 255, 0, 255}},
        {"InkRot endless hue", [](MyGame& g) { g.InkRot(INFINITY); }, {255, 255, 0, 0, 255, 255, 0, 0}},
        {"HSV2RGB", [](MyGame& g) { g.HSV2RGB(180, 1, 0.5); }, {255, 0, 127.5f, 127.5f, 255, 0, 127.5f, 127.5f}},
    };
    for (auto& c : cases) {
        Reset();
        c.call(G());
        for (int i = 0; i < 8; i++) EXPECT_NEAR(ASys.DrawSet[i], c.set[i], 1e-3) << c.name << " entry " << i;
    }
}

TEST_F(DrawingTest, SizeRotationThicknessAndSmoothing) {
    struct Case {
        const char* name;
        void (*call)(MyGame&);
        int entry;
        float value;
    };
    const Case cases[] = {
        {"size", [](MyGame& g) { g.SetSize(2); }, 11, 800},
        {"size, height negated", [](MyGame& g) { g.SetSize(2); }, 12, -800},
        {"size pair", [](MyGame& g) { g.SetSize(-1, 0.5f); }, 11, -400},
        {"size pair upside down", [](MyGame& g) { g.SetSize(1, -0.5f); }, 12, 200},
        {"rotation", [](MyGame& g) { g.SetRot(-45); }, 8, -45},
        {"thin line", [](MyGame& g) { g.SetLineThickness(0.01f); }, 9, 0.025f},
        {"thick line", [](MyGame& g) { g.SetLineThickness(4); }, 9, 2},
        {"thickness not a number", [](MyGame& g) { g.SetLineThickness(NAN); }, 9, 0.025f},
        {"Width", [](MyGame& g) { g.Width(1); }, 9, 0.5f},
        {"Thick", [](MyGame& g) { g.Thick(3); }, 9, 1.5f},
        {"SetLineWidth", [](MyGame& g) { g.SetLineWidth(5); }, 9, 2.5f},
        {"SetLineThick", [](MyGame& g) { g.SetLineThick(6); }, 9, 3},
        {"reset thickness", [](MyGame& g) { g.SetLineThick(6); g.ResetDraw(); }, 9, 0.5f},
        {"reset rotation", [](MyGame& g) { g.SetRot(10); g.ResetDraw(); }, 8, 0},
        {"Smooth", [](MyGame& g) { g.Smooth(1); }, 49, 1},
        {"SetSmooth", [](MyGame& g) { g.Smooth(1); g.SetSmooth(0); }, 49, 0},
        {"reset keeps smoothing", [](MyGame& g) { g.Smooth(1); g.ResetDraw(); }, 49, 1},
    };
    for (auto& c : cases) {
        Reset();
        c.call(G());
        EXPECT_NEAR(ASys.DrawSet[c.entry], c.value, 1e-3) << c.name;
    }
}

TEST_F(DrawingTest, ClearColourAndItsFade) {
    struct Case {
        const char* name;
        void (*call)(MyGame&);
        float set[7];   // now red, green, blue; target red, green, blue; divisor
    };
    const Case cases[] = {
        {"CLS", [](MyGame& g) { g.CLS(10, 20, 30); }, {10, 20, 30, 10, 20, 30, 1}},
        {"SetCLS clamped", [](MyGame& g) { g.SetCLS(300, -1, 5); }, {255, 0, 5, 255, 0, 5, 1}},
        {"fade", [](MyGame& g) { g.CLS(80, 80, 80); g.FadeCLS(0, 0, 0, 8); }, {80, 80, 80, 0, 0, 0, 8}},
        {"fade clamped", [](MyGame& g) { g.CLS(0, 0, 0); g.FadeCLS(-9, 256, 7, 2); }, {0, 0, 0, 0, 255, 7, 2}},
        {"fade divisor 0", [](MyGame& g) { g.CLS(0, 0, 0); g.FadeCLS(9, 9, 9, 0); }, {0, 0, 0, 9, 9, 9, 1}},
        {"fade divisor below 0", [](MyGame& g) { g.CLS(0, 0, 0); g.FadeCLS(9, 9, 9, -3); }, {0, 0, 0, 9, 9, 9, 1}},
        {"fade divisor 0.5", [](MyGame& g) { g.CLS(0, 0, 0); g.FadeCLS(9, 9, 9, 0.5f); }, {0, 0, 0, 9, 9, 9, 1}},
        {"fade divisor not a number", [](MyGame& g) { g.CLS(0, 0, 0); g.FadeCLS(9, 9, 9, NAN); }, {0, 0, 0, 9, 9, 9, 1}},
        {"cycling", [](MyGame& g) { g.FadeCLS(0, 0, 0, 8); g.SetCLSRot(0, 0, 50); },
         {50, 93.30127f, 6.69873f, 50, 93.30127f, 6.69873f, 1}},
        {"cycling clamped", [](MyGame& g) { g.SetCLSRot(90, -20, 300); }, {255, 127.5f, 127.5f, 255, 127.5f, 127.5f, 1}},
    };
    for (auto& c : cases) {
        Reset();
        c.call(G());
        for (int i = 0; i < 7; i++) EXPECT_NEAR(ASys.DrawSet[21 + i], c.set[i], 1e-3) << c.name << " entry " << 21 + i;
    }
}

TEST_F(DrawingTest, BlendCommandsOnlyWhenTheModeChanges) {
    struct Case {
        const char* name;
        std::vector<int> modes;
        std::vector<int> appended;
    };
    const Case cases[] = {
        {"the mode every frame starts in", {1}, {}},
        {"twice the same", {3, 3}, {3}},
        {"there and back", {3, 1}, {3, 1}},
        {"runs", {2, 2, 3, 3, 2}, {2, 3, 2}},
        {"any number", {-7}, {-7}},
    };
    for (auto& c : cases) {
        Reset();
        // A blend command carries no drawing state: what lay there before stays.
        for (int i = 0; i < 8 * DrawCommandSize; i++) ASys.Draw[i] = 4242;
        for (int m : c.modes) G().SetBlend(m);
        ASSERT_EQ(ASys.DrawTo, (int)c.appended.size()) << c.name;
        for (int n = 0; n < ASys.DrawTo; n++) {
            EXPECT_EQ(Slot(n, 0), KindBlend) << c.name;
            EXPECT_EQ(Slot(n, 1), c.appended[n]) << c.name;
            EXPECT_EQ(Slot(n, 10), 4242) << c.name;
        }
        EXPECT_EQ(ASys.CurBlend, c.modes.back()) << c.name;
    }
}
