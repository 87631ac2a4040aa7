// The framework logo "VELKLogo" (an 800-pixel emblem cut into 25 x 25 frames of 32 pixels,
// which the loading screen assembles tile by tile, so it fills its square to the corners) and the game's title logo "logo" (1024
// pixels square; the game shows its middle half, rows 256..768, at the top of the menu).
// Lettering comes from the font's own designs, enlarged smoothly and dressed in layers.
#include <algorithm>
#include <cmath>

#include "AssetGen.h"

namespace {

// Lettering of a text: the smoothed glyphs thickened by `bold` pixels, filled with a vertical
// gradient from top to bottom, a light bevel along the upper edges, then a dark outline of
// `ink` pixels and a light rim of `rim` pixels around that.
Canvas Lettering(const char* text, float scale, float bold, Rgba top, Rgba bottom, float ink, float rim) {
    Canvas mask = TextMask(text, scale);
    int pad = static_cast<int>(bold + ink + rim) + 4;
    Canvas c(mask.w + 2 * pad, mask.h + 2 * pad);
    c.Blit(mask, pad, pad);
    c.Outline({1, 1, 1, 1}, bold);
    Canvas shape = c;
    int bevel = std::max(2, static_cast<int>(scale * 0.35f));
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) {
            float a = shape.Get(x, y).a;
            if (a <= 0) continue;
            Rgba p = Mix(top, bottom, std::clamp((y - pad) / float(mask.h), 0.0f, 1.0f));
            if (shape.Get(x, y - bevel).a < 0.5f) p = Tone(p, 0.55f);
            else if (shape.Get(x, y + bevel).a < 0.5f) p = Tone(p, -0.18f);
            p.a = a;
            c.Put(x, y, p);
        }
    }
    c.Outline(Hex(0x24122a), ink);
    if (rim > 0) c.Outline(Hex(0xfff8e8), rim);
    return c;
}

// Composites pic centred at (cx, cy), with a soft dark shadow offset by (sx, sy).
void Place(Canvas& dst, const Canvas& pic, float cx, float cy, int sx, int sy) {
    int x = static_cast<int>(cx - pic.w / 2.0f), y = static_cast<int>(cy - pic.h / 2.0f);
    Canvas shadow = pic;
    for (Rgba& p : shadow.px) p = {0.08f, 0.02f, 0.12f, p.a * 0.45f};
    dst.Blit(shadow, x + sx, y + sy);
    dst.Blit(pic, x, y);
}

// Signed distance from (x, y) to a square of half side `half` with corners rounded by r, centred
// on (400, 400): negative inside.
float RoundSquare(float x, float y, float half, float r) {
    float qx = std::fabs(x - 400) - (half - r), qy = std::fabs(y - 400) - (half - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

Canvas MakeFrameworkLogo() {
    Canvas c(800, 800);
    const float cx = 400, cy = 400;
    // A square plate with a lilac frame: the loading screen shows every tile as it arrives, so
    // the corners that the first and the last tiles carry are part of the picture.
    c.Fill(0, 0, 800, 800, [](float x, float y) { return RoundSquare(x, y, 400, 40) <= 0; }, Hex(0x1a1030));
    c.FillFn(0, 0, 800, 800, [](float x, float y) { return RoundSquare(x, y, 393, 34) <= 0; },
             [](float, float y) { return Mix(Hex(0xc8b4ff), Hex(0x6a48c8), y / 800); });
    c.FillFn(0, 0, 800, 800, [](float x, float y) { return RoundSquare(x, y, 381, 24) <= 0; },
             [=](float x, float y) {
                 float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / 540;
                 return Mix(Hex(0x2e2270), Hex(0x140c34), d);
             });
    const float corners[4][2] = {{62, 62}, {738, 62}, {62, 738}, {738, 738}};
    for (auto& p : corners) c.Star(p[0], p[1], 4, 4, 15, 0, Hex(0xfff6c0, 0.9f));
    // On it a night-blue disc with faint rays, in a gold ring with a dark rim.
    c.Circle(cx, cy, 392, Hex(0x1a1030));
    c.FillFn(8, 8, 792, 792, [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 378 * 378; },
             [=](float x, float y) {
                 float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / 378;
                 float ray = std::cos(std::atan2(y - cy, x - cx) * 12) > 0.6f ? 0.06f : 0.0f;
                 return Tone(Mix(Hex(0x4a3aa8), Hex(0x1c1450), d), ray * (1 - d));
             });
    c.FillFn(8, 8, 792, 792,
             [=](float x, float y) {
                 float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                 return d <= 378 * 378 && d >= 346 * 346;
             },
             [](float, float y) { return Mix(Hex(0xfff0a0), Hex(0xd8841a), y / 800); });
    c.Ring(cx, cy, 342, 347, Hex(0x1a1030));
    // Sparkles scattered in the disc, away from the lettering.
    for (int i = 0; i < 18; i++) {
        float a = i * 20.0f + 7, r = 250 + 60 * Hash01(i, 0, 5);
        float x = cx + r * std::sin(a * 3.14159265f / 180), y = cy - r * std::cos(a * 3.14159265f / 180);
        if (std::fabs(y - cy) < 150) continue;
        c.Star(x, y, 4, 3, 8 + 8 * Hash01(i, 1, 5), 0, Hex(0xfff6c0, 0.9f));
    }
    Canvas word = Lettering("VELK", 22, 7, Hex(0xffffff), Hex(0x9ae8ff), 9, 0);
    Place(c, word, cx, cy - 20, 10, 14);
    Canvas sub = Lettering("GAME FRAMEWORK", 5.2f, 1.5f, Hex(0xfff0a0), Hex(0xffb03a), 4, 0);
    Place(c, sub, cx, cy + 170, 4, 5);
    return c;
}

Canvas MakeTitleLogo() {
    Canvas c(1024, 1024);
    // A soft golden glow behind the lettering, so the title stands out on any backdrop.
    c.FillFn(0, 240, 1024, 784, [](float, float y) { return y >= 250 && y < 780; },
             [](float x, float y) {
                 float dx = (x - 512) / 520, dy = (y - 500) / 250, d = dx * dx + dy * dy;
                 return Hex(0xffd870, std::max(0.0f, 0.30f * (1 - d)));
             });
    Canvas first = Lettering("Bumblesquawk", 11.5f, 4, Hex(0xfff27a), Hex(0xff9a1a), 8, 4);
    Place(c, first, 512, 372, 8, 10);
    // "Zib" large, between the hero himself and one of his friends.
    Canvas name = Lettering("Zib", 24, 7, Hex(0x9ef4ff), Hex(0x2a8ae8), 10, 5);
    Place(c, name, 540, 596, 10, 12);
    Canvas hero = PlayerPixels(4).Scaled(11);
    Place(c, hero, 262, 600, 8, 10);
    Canvas friendChick = FriendChick(1).Scaled(8);
    Place(c, friendChick, 790, 628, 6, 8);
    for (int i = 0; i < 7; i++) {
        float x = 130 + 770 * Hash01(i, 2, 9), y = 470 + 260 * Hash01(i, 3, 9);
        if (std::fabs(x - 540) < 170 || std::fabs(x - 262) < 100) continue;
        c.Star(x, y, 4, 4, 12 + 10 * Hash01(i, 4, 9), 0, Hex(0xfff8d0));
    }
    return c;
}
