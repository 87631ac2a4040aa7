// Backdrop tiles "bg-32" (12 per world: a dark dungeon wall, garden soil with leaves and roots,
// an evening sky with clouds and stars) and the menu picture "menu". The game paints a play
// backdrop from the tiles in a checkerboard of random frames, so every tile of a world shares
// one seamless ground and only its small details differ; they stay dim behind the cave.
#include <cmath>

#include "AssetGen.h"

namespace {

// A world's ground at (x, y) of a 32-pixel tile; it repeats at the tile's edges.
Rgba DungeonGround(int x, int y) {
    int row = y / 8, yy = y % 8, xx = (x + (row % 2) * 8) % 16, brick = (x + (row % 2) * 8) / 16;
    if (yy == 7 || xx == 15) return Hex(0x1a1626);
    Rgba p = Tone(Hex(0x36304c), (Hash01(brick, row, 3) - 0.5f) * 0.12f);
    if (yy == 0 || xx == 0) p = Tone(p, 0.10f);
    if (yy == 6 || xx == 14) p = Tone(p, -0.15f);
    return Tone(p, (Noise(x, y, 4, 8, 9) - 0.5f) * 0.12f);
}

Rgba GardenGround(int x, int y) {
    float n = Noise(x, y, 8, 4, 21) * 0.6f + Noise(x, y, 4, 8, 22) * 0.4f;
    Rgba p = Mix(Hex(0x2c1e14), Hex(0x4a3220), n);
    if (Hash01(x, y, 23) > 0.94f) p = Tone(p, 0.15f);
    return p;
}

Rgba SkyGround(int x, int y) {
    float n = Noise(x, y, 16, 2, 31) * 0.5f + Noise(x, y, 8, 4, 32) * 0.5f;
    return Mix(Hex(0x23306e), Hex(0x33468a), n);
}

void Ground(Canvas& c, int world) {
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            c.Put(x, y, world == 0 ? DungeonGround(x, y) : world == 1 ? GardenGround(x, y) : SkyGround(x, y));
}

void DungeonDetail(Canvas& c, int v) {
    const Rgba dark = Hex(0x1a1626), moss = Hex(0x2f5a3a);
    switch (v) {
    case 2: c.Line(6, 2, 12, 12, 1.2f, dark), c.Line(12, 12, 10, 22, 1.2f, dark); break;
    case 3: for (int i = 0; i < 9; i++) c.Circle(4 + 3 * i, 1 + 2 * Hash01(i, 0, 4), 1.8f + Hash01(i, 1, 4), moss); break;
    case 4:
        c.RoundRect(10, 6, 22, 20, 2, Hex(0x100c18));
        for (int i = 0; i < 3; i++) c.Rect(12.5f + 3.5f * i, 6, 13.8f + 3.5f * i, 20, Hex(0x4a4460));
        break;
    case 5:
        for (int i = 0; i < 3; i++) c.Ring(16, 3 + 5 * i, 1.2f, 2.6f, Hex(0x4e4864));
        c.Rect(13, 16, 19, 18, Hex(0x4e4864));
        break;
    case 7: c.Rect(1, 9, 14, 14, Hex(0x2a2440)); break;
    case 8:
        for (int i = 0; i < 4; i++) c.Line(0, 0, 10 - 3 * i, 3 + 4 * i, 0.7f, Hex(0x6a6484, 0.5f));
        c.Line(2, 6, 6, 2, 0.6f, Hex(0x6a6484, 0.5f)), c.Line(4, 10, 9, 4, 0.6f, Hex(0x6a6484, 0.5f));
        break;
    case 9:
        c.Rect(14, 12, 18, 22, Hex(0x2a2030));
        c.Circle(16, 10, 3.0f, Hex(0xff9a3a, 0.55f)), c.Circle(16, 10.5f, 1.6f, Hex(0xffe08a, 0.8f));
        break;
    case 11: c.Rect(20, 0, 22, 18, Hex(0x2a3a3a)), c.Circle(21, 18, 1.5f, Hex(0x2a3a3a)); break;
    default: break;
    }
}

void GardenDetail(Canvas& c, int v) {
    const Rgba leaf = Hex(0x2e5a26), leaf2 = Hex(0x3c6e2c), root = Hex(0x22160e);
    switch (v) {
    case 1: c.Ellipse(10, 12, 5, 2.4f, 30, leaf), c.Ellipse(20, 20, 4.5f, 2.2f, -40, leaf2); break;
    case 2: c.Line(0, 8, 12, 14, 1.5f, root), c.Line(12, 14, 20, 26, 1.2f, root), c.Line(12, 14, 26, 12, 1, root); break;
    case 3: c.Circle(22, 9, 3.5f, Hex(0x5a4a3c)), c.Circle(21, 8, 1.4f, Hex(0x7a6a58)); break;
    case 4: c.Ellipse(16, 16, 6, 2.6f, 70, leaf), c.Line(13, 22, 19, 10, 0.8f, Hex(0x1e3c18)); break;
    case 5: c.Circle(9, 22, 2.5f, Hex(0x5a4a3c)), c.Circle(24, 6, 2.0f, Hex(0x5a4a3c)); break;
    case 6: c.Ellipse(8, 8, 4, 2, -20, leaf2), c.Ellipse(24, 24, 4, 2, 50, leaf); break;
    case 7:
        c.Rect(15, 18, 17, 24, Hex(0x8a7a60, 0.8f));
        c.Ellipse(16, 18, 4, 2.4f, 0, Hex(0x8a3a30, 0.8f));
        break;
    case 9: c.Line(20, 0, 14, 12, 1.4f, root), c.Line(14, 12, 16, 20, 1.0f, root); break;
    case 10: c.Ellipse(20, 10, 5, 2.5f, 10, leaf2), c.Ellipse(8, 24, 4, 2, -60, leaf); break;
    case 11:
        for (int i = 0; i < 5; i++) c.Circle(6 + 5 * i, 26 - 3 * (i % 2), 1.2f, Hex(0x5a4634));
        break;
    default: break;
    }
}

void SkyDetail(Canvas& c, int v) {
    const Rgba cloud = Hex(0x4c62a8, 0.8f), star = Hex(0xfff6c8);
    if (v % 3 == 0) c.Circle(6 + 2 * v % 20, 8 + v, 0.9f, star);
    switch (v) {
    case 1: c.Circle(12, 18, 5, cloud), c.Circle(18, 16, 6, cloud), c.Circle(24, 19, 4, cloud); break;
    case 2: c.Star(22, 10, 4, 0.8f, 3.2f, 0, star); break;
    case 4: c.Circle(8, 22, 4, cloud), c.Circle(13, 20, 5, cloud); break;
    case 5: c.Star(10, 24, 4, 0.7f, 2.6f, 45, star), c.Circle(25, 7, 0.8f, star); break;
    case 7: c.Circle(20, 10, 4, cloud), c.Circle(25, 12, 3.5f, cloud), c.Circle(15, 12, 3, cloud); break;
    case 8: c.Circle(24, 22, 1.0f, star), c.Circle(8, 6, 0.8f, star); break;
    case 10: c.Star(16, 16, 4, 0.9f, 3.6f, 0, star); break;
    default: break;
    }
}

}  // namespace

Canvas MakeBackdrops() {
    Canvas sheet = MakeSheet(12, 3, 32);
    for (int w = 0; w < 3; w++)
        for (int v = 0; v < 12; v++) {
            Canvas c(32, 32);
            Ground(c, w);
            if (w == 0) DungeonDetail(c, v);
            if (w == 1) GardenDetail(c, v);
            if (w == 2) SkyDetail(c, v);
            PutFrame(sheet, 12 * w + v, 32, c);
        }
    return sheet;
}

Canvas MakeMenu() {
    // An evening sky over three hills: a dungeon tower on the left, garden trees in the middle
    // and floating clouds on the right, the three worlds of the game. The game shows the middle
    // of it enlarged behind the menu, so the details stay soft and dark enough for text.
    const int n = 504;
    Canvas c(n, n);
    const float sx = 252, sy = 330;
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            float t = y / float(n);
            Rgba p = t < 0.55f ? Mix(Hex(0x0c1660), Hex(0x3a2a8a), t / 0.55f) : Mix(Hex(0x3a2a8a), Hex(0x8a4a9a), (t - 0.55f) / 0.45f);
            float a = std::atan2(y - sy, x - sx);
            if (std::cos(a * 10) > 0.55f) p = Tone(p, 0.05f);
            c.Put(x, y, p);
        }
    c.Circle(sx, sy, 70, Hex(0xffb070, 0.18f)), c.Circle(sx, sy, 44, Hex(0xffd8a0, 0.2f));
    for (int i = 0; i < 60; i++) {
        float x = n * Hash01(i, 0, 40), y = 300 * Hash01(i, 1, 40);
        c.Circle(x, y, 0.7f + Hash01(i, 2, 40), Hex(0xfff6d8, 0.5f + 0.5f * Hash01(i, 3, 40)));
    }
    // Clouds are drawn whole and then laid on at their alpha, so their puffs do not show through
    // one another.
    auto cloud = [&](float x, float y, int puffs, float r, Rgba col, float alpha) {
        Canvas k(n, n);
        for (int j = 0; j < puffs; j++) k.Circle(x + r * 1.1f * (j - (puffs - 1) / 2.0f), y - r * 0.4f * (j % 2), r + r * 0.3f * (j % 2), col);
        c.Blit(k, 0, 0, alpha);
    };
    for (int i = 0; i < 5; i++) cloud(60 + 100 * i + 30 * Hash01(i, 4, 40), 170 + 80 * Hash01(i, 5, 40), 4, 13, Hex(0xb8a0e8), 0.18f);
    // Far hills, then the three near ones with their worlds on top.
    auto hill = [&](float base, float amp, float freq, float phase, Rgba col) {
        c.Fill(0, base - amp, n, n, [=](float x, float y) { return y > base - amp * std::sin(x * freq + phase); }, col);
    };
    hill(372, 26, 0.021f, 0.4f, Hex(0x2c2a70));
    // The dungeon tower on the left hill.
    const Rgba tower = Hex(0x241e4a);
    c.Rect(96, 300, 140, 420, tower);
    for (int i = 0; i < 4; i++) c.Rect(92 + 14 * i, 290, 100 + 14 * i, 302, tower);
    c.Circle(118, 336, 14, Hex(0xffc860, 0.15f));
    c.Rect(113, 334, 123, 346, Hex(0xffc860, 0.85f)), c.Circle(118, 334, 5, Hex(0xffc860, 0.85f));
    c.Rect(109, 372, 127, 400, Hex(0x140f2c));
    // Garden trees in the middle, cloud islands on the right.
    for (int i = 0; i < 3; i++) {
        float x = 230 + 38 * i, y = 360 - 10 * (i == 1);
        c.Rect(x - 3, y, x + 3, y + 40, Hex(0x2a1c30));
        c.Circle(x, y - 4, 18 - 3 * (i != 1), Hex(0x23524a)), c.Circle(x - 6, y - 10, 9, Hex(0x2e6a52));
    }
    for (int i = 0; i < 2; i++) cloud(380 + 60 * i, 250 + 40 * i, 3, 14, Hex(0xd8d0f8), 0.55f);
    hill(420, 30, 0.017f, 2.2f, Hex(0x1e2458));
    hill(456, 16, 0.03f, 1.0f, Hex(0x161a40));
    return c;
}
