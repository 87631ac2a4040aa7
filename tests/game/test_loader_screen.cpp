// The loading screen: the commands it appends for chosen step counts (the two turning fans, the
// logo tiles with their sizes, places and blend switches, the fading "Loading..." line), and the
// real loader's frames read back from the window at chosen moments of the animation (saved as
// loading_LNNN.png in the scratch folder for looking at).
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>
#include "RenderSupport.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

MyGame& G = ThisGame;

struct Cmd {
    const double* c;
    double operator[](int s) const { return c[s]; }
};

std::vector<Cmd> Commands() {
    std::vector<Cmd> out;
    for (int n = 0; n < ASys.DrawTo; n++) out.push_back({&ASys.Draw[n * DrawCommandSize]});
    return out;
}

class LoadingScreen : public testing::Test {
protected:
    // Loads every asset with the real loader once, then leaves an 800 x 600 canvas behind.
    static void SetUpTestSuite() {
        fs::remove_all("Data");
        fs::create_directories("Data");
        fs::copy(VELK_TEST_DATA, "Data/552", fs::copy_options::recursive);
        testclock::Install();
        StartGameOnce();
        testing::internal::CaptureStdout();
        for (int update = 0; update < 120 && G.LoadTo != 0; update++) {
            testclock::Now += 16;
            G.Update();
            G.Render();
        }
        testing::internal::GetCapturedStdout();
    }

    // The commands of one loading screen drawn with LoadTo = L.
    static std::vector<Cmd> Draw(int L) {
        ASys.DrawTo = 0;
        ASys.CurBlend = 1;
        G.LoadTo = L;
        G.LoadingScreen();
        G.LoadTo = 0;
        return Commands();
    }
};

TEST_F(LoadingScreen, CanvasIsTheWindow) {
    ASSERT_EQ(G.VirtualW, 800);
    ASSERT_EQ(G.VirtualH, 600);
    ASSERT_EQ(ASys.iFrames[ImgFrameworkLogo], 625);
}

TEST_F(LoadingScreen, FansTurnBothWaysFromTheBottomCorners) {
    // The right fan turns L / 4 degrees, the left one -L / 3.
    struct Turn { int L; double right, left; } turns[] = {
        {2, 0.5, -0.666667}, {7, 1.75, -2.333333}, {50, 12.5, -16.666667}, {121, 30.25, -40.333333}};
    for (const Turn& t : turns) {
        int L = t.L;
        SCOPED_TRACE(L);
        std::vector<Cmd> c = Draw(L);
        ASSERT_GE(c.size(), 2u);
        struct Fan { double x, rot, r, g, b; } fans[2] = {{400, t.right, 120, 0, 80}, {-400, t.left, 40, 0, 120}};
        for (int k = 0; k < 2; k++) {
            EXPECT_EQ(c[k][0], KindFan);
            EXPECT_EQ(c[k][1], fans[k].x);
            EXPECT_EQ(c[k][2], 300);              // the bottom edge
            EXPECT_NEAR(c[k][3], 1360, 1e-3);     // radius 0.85 W = 680, twice
            EXPECT_NEAR(c[k][4], -1360, 1e-3);
            EXPECT_NEAR(c[k][18], fans[k].rot, 1e-5);
            // Top colour (B): the fan's own, at 0.35; bottom colour (A): clear black.
            EXPECT_NEAR(c[k][14], 0.35 * 255, 1e-3);
            EXPECT_EQ(c[k][15], fans[k].r);
            EXPECT_EQ(c[k][16], fans[k].g);
            EXPECT_EQ(c[k][17], fans[k].b);
            for (int s : {10, 11, 12, 13}) EXPECT_EQ(c[k][s], 0);
        }
        EXPECT_EQ(ASys.DrawSet[24], 40);
        EXPECT_EQ(ASys.DrawSet[25], 0);
        EXPECT_EQ(ASys.DrawSet[26], 80);
        EXPECT_EQ(ASys.DrawSet[27], 1);   // the clear colour jumps at once
    }
}

// The logo tiles of one screen: each tile's grid cell from its frame, its size and place, and
// the blend mode it was drawn in.
struct Tile {
    int x, y;
    double size, cx, cy;
    int blend;
};

std::vector<Tile> Tiles(const std::vector<Cmd>& c, std::vector<double>& blends) {
    std::vector<Tile> tiles;
    int blend = 1;
    for (const Cmd& k : c) {
        if (k[0] == KindBlend) {
            blend = (int)k[1];
            blends.push_back(k[1]);
        }
        if (k[0] != KindImage || k[28] != ImgFrameworkLogo) continue;
        int f = (int)k[29];
        // An image command's size factor is 400 x size on an 800-unit canvas.
        tiles.push_back({f % 25, f / 25, k[3] / 400, k[1] + 400, k[2] + 300, blend});
    }
    return tiles;
}

TEST_F(LoadingScreen, LogoTilesRiseSettleAndSwitchBlend) {
    // A tile of phase p = 6L - (x + y) shows from p = 30 at size Sin(p), rises 400 x size above
    // its place (200 + 16 x, 100 + 16 y) and settles there at size 0.5 once p is above 135.
    struct Sample {
        int x, y;
        double size, cy;
    };
    struct Case {
        int L;
        int tiles;                   // tiles drawn
        std::vector<double> blends;  // blend commands in order
        int firstAdditiveRow;        // first row drawn in mode 3, or -1
        std::vector<Sample> samples;
    } cases[] = {
        {2, 0, {}, -1, {}},
        {5, 0, {}, -1, {}},
        // The top-left corner: x + y up to 6. p 36: sin 36 = 0.587785, 300 - 235.114 = 64.886;
        // p 30: exactly 0.5 (Sin's float), in place.
        {6, 28, {3, 1}, 0, {{0, 0, 0.587785, 64.886}, {6, 0, 0.5, 100}, {3, 3, 0.5, 148}}},
        // x + y up to 30. p 60: 0.866025, 300 - 346.410; p 45: 0.707107, 300 - 282.843 + 80.
        {10, 454, {3, 1}, 0, {{0, 0, 0.866025, -46.410}, {10, 5, 0.707107, 97.157}, {6, 24, 0.5, 484}}},
        // Rows of 3L - 50 and below in mode 3. p 100: 0.984808, 300 - 393.923 + 160;
        // p 72: 0.951057, 300 - 380.423 + 384.
        {20, 625, {3, 1}, 10, {{10, 10, 0.984808, 66.077}, {24, 24, 0.951057, 303.577}}},
        // p 144 has settled; p 135 has not: 0.707107; p 96: 0.994522, 300 - 397.809 + 384.
        {24, 625, {3, 1}, 22, {{0, 0, 0.5, 100}, {4, 5, 0.707107, 97.157}, {24, 24, 0.994522, 286.191}}},
        // Every row in mode 1. p 102: 0.978148, 300 - 391.259 + 384.
        {25, 625, {}, -1, {{24, 24, 0.978148, 292.741}}},
        // The last tiles come back down: p 132: 0.743145, 300 - 297.258 + 384; p 135 and 136.
        {30, 625, {}, -1, {{24, 24, 0.743145, 386.742}, {21, 24, 0.707107, 401.157}, {20, 24, 0.5, 484}}},
        {31, 625, {}, -1, {{24, 24, 0.5, 484}}},
        {121, 625, {}, -1, {{0, 0, 0.5, 100}, {24, 24, 0.5, 484}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.L);
        std::vector<double> blends;
        std::vector<Tile> tiles = Tiles(Draw(k.L), blends);
        EXPECT_EQ((int)tiles.size(), k.tiles);
        EXPECT_EQ(blends, k.blends);
        int prev = -1;
        for (const Tile& t : tiles) {
            int phase = 6 * k.L - (t.x + t.y);
            ASSERT_GT(t.y * 25 + t.x, prev) << "tiles in row order";
            prev = t.y * 25 + t.x;
            EXPECT_GE(phase, 30);
            EXPECT_GE(t.size, 0.5 - 1e-6) << t.x << "," << t.y;
            EXPECT_LE(t.size, 1 + 1e-6) << t.x << "," << t.y;
            if (phase > 135) {
                EXPECT_NEAR(t.size, 0.5, 1e-6) << t.x << "," << t.y << " has settled";
                EXPECT_NEAR(t.cy, 100 + 16 * t.y, 1e-3) << t.x << "," << t.y << " has settled";
            }
            EXPECT_NEAR(t.cx, 200 + 16 * t.x, 1e-3);
            bool additive = k.firstAdditiveRow >= 0 && t.y >= k.firstAdditiveRow;
            EXPECT_EQ(t.blend, additive ? 3 : 1) << "row " << t.y;
        }
        for (const Sample& w : k.samples) {
            const Tile* t = nullptr;
            for (const Tile& d : tiles)
                if (d.x == w.x && d.y == w.y) t = &d;
            ASSERT_NE(t, nullptr) << "tile " << w.x << "," << w.y;
            EXPECT_NEAR(t->size, w.size, 1e-4) << "tile " << w.x << "," << w.y;
            EXPECT_NEAR(t->cy, w.cy, 1e-2) << "tile " << w.x << "," << w.y;
        }
    }
}

TEST_F(LoadingScreen, LoadingLineFadesOutCentredAtTheBottom) {
    // Alpha 1.5 - L / 60 held to 0..1, in 0..255: at 45 0.75 x 255, at 89 (1 / 60) x 255 = 4.25.
    struct Case {
        int L;
        double alpha;
    } cases[] = {{2, 255}, {30, 255}, {45, 191.25}, {60, 127.5}, {89, 4.25}, {90, 0}, {121, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.L);
        std::vector<Cmd> c = Draw(k.L);
        std::vector<Cmd> glyphs;
        for (const Cmd& g : c)
            if (g[0] == KindImage && g[28] == ImgFont) glyphs.push_back(g);
        ASSERT_EQ(glyphs.size(), 10u);
        EXPECT_NEAR(glyphs[0][10], k.alpha, 1e-3);
        EXPECT_NEAR(glyphs[0][14], k.alpha, 1e-3);
        EXPECT_EQ(glyphs[0][18], 0);                      // no rotation left from the fans
        EXPECT_EQ(glyphs[0][2], 300 - 32);                // H - 32
        double mid = (glyphs.front()[1] + glyphs.back()[1]) / 2;
        EXPECT_NEAR(mid, 0, 12);                          // centred on W / 2
        EXPECT_EQ(c.back()[0], KindImage);                // the line is drawn last, in mode 1
        EXPECT_EQ(ASys.CurBlend, 1);
    }
}

// The real loader, frame by frame: renders read back at chosen steps.
TEST_F(LoadingScreen, FramesOfTheAnimation) {
    auto shot = [](int L) {
        char name[32];
        std::snprintf(name, sizeof name, "loading_L%03d.png", L);
        Draw(L);
        testing::internal::CaptureStdout();
        std::vector<unsigned char> px = RenderAndRead(0, name);
        testing::internal::GetCapturedStdout();
        return px;
    };
    // Opaque logo pixels differ from the clear colour and the faint fans by their brightness.
    auto lit = [](const std::vector<unsigned char>& px, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                RGBA p = PixelOf(px, ASys.CanvasWidth, x, y);
                n += p.r + p.g + p.b > 330;
            }
        return n;
    };
    ASSERT_EQ(ASys.CanvasWidth, 800);
    std::vector<unsigned char> f5 = shot(5), f6 = shot(6), f30 = shot(30), f31 = shot(31), f32 = shot(32),
                               f100 = shot(100);
    shot(8), shot(12), shot(20), shot(60);
    // Nothing of the logo before L = 6; then the top-left corner first, high above its place.
    EXPECT_EQ(lit(f5, 0, 0, 800, 540), 0);
    EXPECT_GT(lit(f6, 200, 0, 340, 200), 0);
    EXPECT_EQ(lit(f6, 340, 0, 800, 540), 0);
    // From L = 31 the logo stands still over turning fans: 400 units square, its tiles centred
    // from (200, 100) on, so it covers 192..592 across and 92..492 down. The last tiles, at the
    // bottom-right corner, settle at L = 31.
    auto same = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int x0, int y0,
                   int x1, int y1) {
        int differ = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) differ += !Same(PixelOf(a, 800, x, y), PixelOf(b, 800, x, y));
        return differ;
    };
    // (The plate's rounded corners let the fans through: the checks leave them out.)
    for (auto* f : {&f32, &f100}) {
        EXPECT_EQ(same(f31, *f, 212, 96, 572, 488) + same(f31, *f, 196, 112, 588, 472), 0);
    }
    EXPECT_GT(same(f30, f31, 492, 392, 588, 488), 0);
    EXPECT_EQ(same(f30, f31, 196, 96, 400, 300), 0);
    EXPECT_GT(same(f31, f32, 0, 0, 800, 90), 0) << "the fans turn";
    EXPECT_GT(lit(f31, 192, 92, 592, 492), 400 * 400 / 10);
    EXPECT_EQ(lit(f31, 0, 0, 800, 90) + lit(f31, 0, 495, 800, 555), 0);
}

}  // namespace
