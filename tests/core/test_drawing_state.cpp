// The drawing state: colours with clamping, gradients, the palette and hue colours, alphas, line
// thickness, the clear colour and its fade, smoothing, and the blend commands.
#include <cmath>
#include "DrawingFixture.h"

TEST_F(DrawingTest, ColourCallsSetBothColoursClamped) {
    struct Case {
        const char* name;
        void (*call)(VELKCore&);
        float set[8];   // alpha, red, green, blue of colour A, then of colour B
    };
    const Case cases[] = {
        {"reset", [](VELKCore& g) { g.ResetDraw(); }, {255, 255, 255, 255, 255, 255, 255, 255}},
        {"clamped", [](VELKCore& g) { g.SetCol(300, -5, 128, 1.5f); }, {255, 255, 0, 128, 255, 255, 0, 128}},
        {"alpha kept", [](VELKCore& g) { g.Alpha(0.5f); g.SetCol(10, 20, 30); }, {127.5f, 10, 20, 30, 127.5f, 10, 20, 30}},
        {"not a number", [](VELKCore& g) { g.SetCol(NAN, 5, 5, NAN); }, {0, 0, 5, 5, 0, 0, 5, 5}},
        {"gradient", [](VELKCore& g) { g.SetGradient(255, 0, 0, 1, 0, 0, 255, 0.5f); },
         {127.5f, 0, 0, 255, 255, 255, 0, 0}},
        {"gradient clamped", [](VELKCore& g) { g.SetGradient(-1, 999, 0, 2, 0, 0, 0, -1); },
         {0, 0, 0, 0, 255, 0, 255, 0}},
        {"Alpha below 0", [](VELKCore& g) { g.Alpha(-1); }, {0, 255, 255, 255, 0, 255, 255, 255}},
        {"SetAlpha above 1", [](VELKCore& g) { g.SetAlpha(0.2f); g.SetAlpha(2); }, {255, 255, 255, 255, 255, 255, 255, 255}},
        {"Ink 12 orange", [](VELKCore& g) { g.Alpha(0); g.Ink(12); }, {255, 255, 128, 0, 255, 255, 128, 0}},
        {"Ink 9 white", [](VELKCore& g) { g.Ink(9); }, {255, 255, 255, 255, 255, 255, 255, 255}},
        {"Ink 7 violet", [](VELKCore& g) { g.Ink(7); }, {255, 180, 0, 255, 255, 180, 0, 255}},
        {"Ink -1 white", [](VELKCore& g) { g.Ink(-1); }, {255, 255, 255, 255, 255, 255, 255, 255}},
        {"Ink -13 violet", [](VELKCore& g) { g.Ink(-13); }, {255, 180, 0, 255, 255, 180, 0, 255}},
        {"InkRot 0 red", [](VELKCore& g) { g.InkRot(0); }, {255, 255, 0, 0, 255, 255, 0, 0}},
        {"InkRot 120 green", [](VELKCore& g) { g.InkRot(120); }, {255, 0, 255, 0, 255, 0, 255, 0}},
        {"InkRot 240 blue", [](VELKCore& g) { g.InkRot(240); }, {255, 0, 0, 255, 255, 0, 0, 255}},
        {"InkRot 420 yellow", [](VELKCore& g) { g.InkRot(420); }, {255, 255, 255, 0, 255, 255, 255, 0}},
        {"InkRot pale", [](VELKCore& g) { g.InkRot(30, 0.5f, 1); }, {255, 255, 191.25f, 127.5f, 255, 255, 191.25f, 127.5f}},
        {"InkRot grey", [](VELKCore& g) { g.InkRot(0, 0, 0.5f); }, {255, 127.5f, 127.5f, 127.5f, 255, 127.5f, 127.5f, 127.5f}},
        {"InkRot saturated", [](VELKCore& g) { g.InkRot(0, 1, 1.5f); }, {255, 255, 0, 0, 255, 255, 0, 0}},
        {"InkRot pale red", [](VELKCore& g) { g.InkRot(0, 0.5f); }, {255, 255, 127.5f, 127.5f, 255, 255, 127.5f, 127.5f}},
        {"InkRot -30 stays in the first sector", [](VELKCore& g) { g.InkRot(-30); }, {255, 255, 0, 0, 255, 255, 0, 0}},
        {"InkRot -90", [](VELKCore& g) { g.InkRot(-90); }, {255, 255, 0, 255, 255, 255, 0, 255}},
        {"InkRot endless hue", [](VELKCore& g) { g.InkRot(INFINITY); }, {255, 255, 0, 0, 255, 255, 0, 0}},
        {"HSV2RGB", [](VELKCore& g) { g.HSV2RGB(180, 1, 0.5); }, {255, 0, 127.5f, 127.5f, 255, 0, 127.5f, 127.5f}},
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
        void (*call)(VELKCore&);
        int entry;
        float value;
    };
    const Case cases[] = {
        {"size", [](VELKCore& g) { g.SetSize(2); }, 11, 800},
        {"size, height negated", [](VELKCore& g) { g.SetSize(2); }, 12, -800},
        {"size pair", [](VELKCore& g) { g.SetSize(-1, 0.5f); }, 11, -400},
        {"size pair upside down", [](VELKCore& g) { g.SetSize(1, -0.5f); }, 12, 200},
        {"rotation", [](VELKCore& g) { g.SetRot(-45); }, 8, -45},
        {"thin line", [](VELKCore& g) { g.SetLineThickness(0.01f); }, 9, 0.025f},
        {"thick line", [](VELKCore& g) { g.SetLineThickness(4); }, 9, 2},
        {"thickness not a number", [](VELKCore& g) { g.SetLineThickness(NAN); }, 9, 0.025f},
        {"Width", [](VELKCore& g) { g.Width(1); }, 9, 0.5f},
        {"Thick", [](VELKCore& g) { g.Thick(3); }, 9, 1.5f},
        {"SetLineWidth", [](VELKCore& g) { g.SetLineWidth(5); }, 9, 2.5f},
        {"SetLineThick", [](VELKCore& g) { g.SetLineThick(6); }, 9, 3},
        {"reset thickness", [](VELKCore& g) { g.SetLineThick(6); g.ResetDraw(); }, 9, 0.5f},
        {"reset rotation", [](VELKCore& g) { g.SetRot(10); g.ResetDraw(); }, 8, 0},
        {"Smooth", [](VELKCore& g) { g.Smooth(1); }, 49, 1},
        {"SetSmooth", [](VELKCore& g) { g.Smooth(1); g.SetSmooth(0); }, 49, 0},
        {"reset keeps smoothing", [](VELKCore& g) { g.Smooth(1); g.ResetDraw(); }, 49, 1},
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
        void (*call)(VELKCore&);
        float set[7];   // now red, green, blue; target red, green, blue; divisor
    };
    const Case cases[] = {
        {"CLS", [](VELKCore& g) { g.CLS(10, 20, 30); }, {10, 20, 30, 10, 20, 30, 1}},
        {"SetCLS clamped", [](VELKCore& g) { g.SetCLS(300, -1, 5); }, {255, 0, 5, 255, 0, 5, 1}},
        {"fade", [](VELKCore& g) { g.CLS(80, 80, 80); g.FadeCLS(0, 0, 0, 8); }, {80, 80, 80, 0, 0, 0, 8}},
        {"fade clamped", [](VELKCore& g) { g.CLS(0, 0, 0); g.FadeCLS(-9, 256, 7, 2); }, {0, 0, 0, 0, 255, 7, 2}},
        {"fade divisor 0", [](VELKCore& g) { g.CLS(0, 0, 0); g.FadeCLS(9, 9, 9, 0); }, {0, 0, 0, 9, 9, 9, 1}},
        {"fade divisor below 0", [](VELKCore& g) { g.CLS(0, 0, 0); g.FadeCLS(9, 9, 9, -3); }, {0, 0, 0, 9, 9, 9, 1}},
        {"fade divisor 0.5", [](VELKCore& g) { g.CLS(0, 0, 0); g.FadeCLS(9, 9, 9, 0.5f); }, {0, 0, 0, 9, 9, 9, 1}},
        {"fade divisor not a number", [](VELKCore& g) { g.CLS(0, 0, 0); g.FadeCLS(9, 9, 9, NAN); }, {0, 0, 0, 9, 9, 9, 1}},
        {"cycling", [](VELKCore& g) { g.FadeCLS(0, 0, 0, 8); g.SetCLSRot(0, 0, 50); },
         {50, 93.30127f, 6.69873f, 50, 93.30127f, 6.69873f, 1}},
        {"cycling clamped", [](VELKCore& g) { g.SetCLSRot(90, -20, 300); }, {255, 127.5f, 127.5f, 255, 127.5f, 127.5f, 1}},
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
