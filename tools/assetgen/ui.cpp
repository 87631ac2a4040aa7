// The interface sheets: "icons" (64-pixel buttons: play/pause, quit, the two cog layers of the
// options button, credits, the overlay backdrop tile, and spares), "options" (32-pixel row
// icons and the life icon) and "particles" (12 shapes to a row, near white so that the game's
// hue tints them). Drawn smooth at full resolution with dark outlines.
#include <cmath>

#include "AssetGen.h"

namespace {

const Rgba kInk = Hex(0x1c1430);
const Rgba kWhite = Hex(0xffffff);

// ---- Icons, 64 pixels ----

// A round button face: a vertical gradient from light to dark with a soft top shine.
void Badge(Canvas& c, Rgba top, Rgba bottom) {
    c.FillFn(4, 4, 60, 60, [](float x, float y) { return (x - 32) * (x - 32) + (y - 32) * (y - 32) <= 27 * 27; },
             [=](float, float y) { return Mix(top, bottom, (y - 5) / 54); });
    c.Ellipse(32, 17, 17, 7, 0, Hex(0xffffff, 0.25f));
}

void Finish(Canvas& c, float outline) { c.Outline(kInk, outline); }

Canvas PauseIcon() {
    Canvas c(64, 64);
    Badge(c, Hex(0x5ad8f0), Hex(0x1a78c8));
    Pt tri[3] = {{17, 20}, {33, 32}, {17, 44}};
    Canvas sym(64, 64);
    sym.Poly(tri, 3, kWhite);
    sym.RoundRect(37, 20, 42, 44, 1.5f, kWhite), sym.RoundRect(46, 20, 51, 44, 1.5f, kWhite);
    sym.Outline(Hex(0x0c3a68), 1.5f);
    c.Blit(sym, 0, 0);
    Finish(c, 3);
    return c;
}

Canvas QuitIcon() {
    Canvas c(64, 64);
    Badge(c, Hex(0xff7a6a), Hex(0xc81e3a));
    Canvas sym(64, 64);
    // The power sign: an open ring and a bar through its gap.
    sym.FillFn(14, 14, 50, 50,
               [](float x, float y) {
                   float d = std::sqrt((x - 32) * (x - 32) + (y - 34) * (y - 34));
                   return d >= 10.5f && d <= 15.5f && !(y < 30 && std::fabs(x - 32) < 8);
               },
               [](float, float) { return kWhite; });
    sym.RoundRect(29, 14, 35, 34, 3, kWhite);
    sym.Outline(Hex(0x6a0a1a), 1.5f);
    c.Blit(sym, 0, 0);
    Finish(c, 3);
    return c;
}

Canvas StartIcon() {
    Canvas c(64, 64);
    Badge(c, Hex(0x9af06a), Hex(0x2a9a3a));
    Pt tri[3] = {{24, 18}, {46, 32}, {24, 46}};
    c.Poly(tri, 3, kWhite);
    Finish(c, 3);
    return c;
}

// A gear of `teeth` teeth between radius body and tip, with a hole of radius hole.
void Gear(Canvas& c, int teeth, float body, float tip, float hole, Rgba top, Rgba bottom) {
    c.FillFn(0, 0, 64, 64,
             [=](float x, float y) {
                 float dx = x - 32, dy = y - 32, d = std::sqrt(dx * dx + dy * dy);
                 if (d < hole) return false;
                 if (d <= body) return true;
                 float a = std::atan2(dy, dx) * teeth / (2 * 3.14159265f);
                 float frac = a - std::floor(a);
                 return d <= tip && frac > 0.22f && frac < 0.78f;
             },
             [=](float, float y) { return Mix(top, bottom, y / 64); });
}

Canvas CogOuter() {
    Canvas c(64, 64);
    Gear(c, 10, 22, 29, 14.5f, Hex(0xe8ecf8), Hex(0x7a84a8));
    Finish(c, 2.5f);
    return c;
}

Canvas CogInner() {
    Canvas c(64, 64);
    Gear(c, 8, 9, 12.5f, 3.5f, Hex(0xffe070), Hex(0xe08a20));
    Finish(c, 2);
    return c;
}

Canvas CreditsIcon() {
    Canvas c(64, 64);
    Badge(c, Hex(0xd890ff), Hex(0x7a34c8));
    Canvas sym(64, 64);
    sym.Star(32, 33, 5, 8.5f, 19, 0, Hex(0xffe45a));
    sym.Star(30.5f, 31, 5, 4, 9, 0, Hex(0xfff6c0));
    sym.Outline(Hex(0x4a1480), 1.5f);
    c.Blit(sym, 0, 0);
    Finish(c, 3);
    return c;
}

Canvas TrophyIcon() {
    Canvas c(64, 64);
    Rgba gold = Hex(0xffc83a);
    c.Ring(16, 24, 5, 9, gold), c.Ring(48, 24, 5, 9, gold);
    c.FillFn(16, 12, 48, 40, [](float x, float y) { return y >= 12 && (x - 32) * (x - 32) / 256 + (y - 12) * (y - 12) / 784 <= 1; },
             [=](float x, float) { return x < 28 ? Tone(gold, 0.35f) : gold; });
    c.Rect(28, 38, 36, 48, Hex(0xe09a20));
    c.RoundRect(20, 48, 44, 55, 2, Hex(0x8a5a2a));
    Finish(c, 2.5f);
    return c;
}

Canvas NoteIcon() {
    Canvas c(64, 64);
    Rgba ink = Hex(0xffffff);
    c.Ellipse(22, 46, 8, 6, -20, ink), c.Ellipse(44, 40, 8, 6, -20, ink);
    c.Rect(27, 16, 31, 46, ink), c.Rect(49, 10, 53, 40, ink);
    Pt beam[4] = {{27, 16}, {53, 10}, {53, 18}, {27, 24}};
    c.Poly(beam, 4, ink);
    Finish(c, 2.5f);
    return c;
}

// The tile of the overlays' scrolling backdrop: honeycomb rings, repeating every 64 pixels.
Canvas BackdropTile() {
    Canvas c(64, 64);
    auto hex = [](float x, float y, float cx, float cy, float r) {
        float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
        return std::fmax(dx * 0.866f + dy * 0.5f, dy) <= r;
    };
    const float centres[5][2] = {{32, 32}, {0, 0}, {64, 0}, {0, 64}, {64, 64}};
    for (auto& p : centres)
        c.Fill(0, 0, 64, 64, [&](float x, float y) { return hex(x, y, p[0], p[1], 20) && !hex(x, y, p[0], p[1], 16); },
               kWhite);
    for (auto& p : centres) c.Circle(p[0], p[1], 4, Hex(0xffffff, 0.7f));
    return c;
}

// ---- Option icons, 32 pixels ----

Canvas Icon32() { return Canvas(32, 32); }

Canvas BackArrow() {
    Canvas c = Icon32();
    Pt head[3] = {{4, 16}, {16, 5}, {16, 27}};
    c.Poly(head, 3, kWhite);
    c.RoundRect(14, 12, 28, 20, 2, kWhite);
    c.Outline(kInk, 2);
    return c;
}

Canvas Speaker(bool notes) {
    Canvas c = Icon32();
    if (notes) {
        c.Ellipse(10, 24, 4.5f, 3.5f, -20, kWhite), c.Ellipse(23, 21, 4.5f, 3.5f, -20, kWhite);
        c.Rect(12.5f, 7, 15, 24, kWhite), c.Rect(25.5f, 4, 28, 21, kWhite);
        Pt beam[4] = {{12.5f, 7}, {28, 4}, {28, 9}, {12.5f, 12}};
        c.Poly(beam, 4, kWhite);
    } else {
        c.Rect(4, 12, 10, 20, kWhite);
        Pt cone[4] = {{9, 12}, {17, 5}, {17, 27}, {9, 20}};
        c.Poly(cone, 4, kWhite);
        c.FillFn(18, 4, 31, 28,
                 [](float x, float y) {
                     float d = std::sqrt((x - 14) * (x - 14) + (y - 16) * (y - 16));
                     bool arc = (d > 6.5f && d < 9) || (d > 11.5f && d < 14);
                     return arc && x > 19 && std::fabs(y - 16) < (x - 14) * 1.1f;
                 },
                 [](float, float) { return kWhite; });
    }
    c.Outline(kInk, 2);
    return c;
}

Canvas Screen() {
    Canvas c = Icon32();
    c.RoundRect(3, 5, 29, 23, 2, kWhite);
    c.Rect(6, 8, 26, 20, Hex(0x3a6ad0));
    for (int i = 0; i < 4; i++) {
        float x = i % 2 ? 22 : 10, y = i / 2 ? 17 : 11, sx = i % 2 ? 1 : -1, sy = i / 2 ? 1 : -1;
        Pt tri[3] = {{x + 3 * sx, y + 3 * sy}, {x - 1 * sx, y + 3 * sy}, {x + 3 * sx, y - 1 * sy}};
        c.Poly(tri, 3, kWhite);
    }
    c.Rect(13, 23, 19, 26, kWhite), c.RoundRect(9, 26, 23, 29, 1, kWhite);
    c.Outline(kInk, 2);
    return c;
}

Canvas Gamepad() {
    Canvas c = Icon32();
    c.RoundRect(2, 9, 30, 25, 7, kWhite);
    c.Rect(7, 15, 13, 18, Hex(0x3a3450)), c.Rect(8.5f, 13.5f, 11.5f, 19.5f, Hex(0x3a3450));
    c.Circle(21, 15, 2, Hex(0xe83a4a)), c.Circle(25, 18.5f, 2, Hex(0x3a8ae8));
    c.Outline(kInk, 2);
    return c;
}

Canvas Stick() {
    Canvas c = Icon32();
    c.Ellipse(16, 25, 11, 4.5f, 0, Hex(0xb8bcd0));
    c.Rect(14.5f, 12, 17.5f, 25, kWhite);
    c.Circle(16, 11, 5, Hex(0xe83a4a));
    Pt up[3] = {{27, 3}, {31, 9}, {23, 9}}, down[3] = {{27, 21}, {31, 15}, {23, 15}};
    c.Poly(up, 3, kWhite), c.Poly(down, 3, kWhite);
    c.Outline(kInk, 2);
    return c;
}

Canvas NameTag() {
    Canvas c = Icon32();
    c.RoundRect(2, 8, 30, 26, 3, kWhite);
    c.Circle(9.5f, 14.5f, 3, Hex(0x7a84a8)), c.RoundRect(5, 18, 14, 23, 2, Hex(0x7a84a8));
    for (int i = 0; i < 3; i++) c.Rect(17, 12 + 4 * i, i == 2 ? 23 : 27, 14 + 4 * i, Hex(0x7a84a8));
    c.Outline(kInk, 2);
    return c;
}

Canvas Snail() {
    Canvas c = Icon32();
    c.RoundRect(3, 20, 29, 26, 3, Hex(0xb8e890));
    c.Circle(14, 15, 9, Hex(0xf0b050));
    c.Ring(14, 15, 3, 5, Hex(0xc07a20));
    c.Line(25, 21, 26, 10, 1.6f, Hex(0xb8e890)), c.Line(27, 21, 30, 11, 1.6f, Hex(0xb8e890));
    c.Outline(kInk, 2);
    return c;
}

Canvas Chart() {
    Canvas c = Icon32();
    const float h[4] = {8, 15, 11, 21};
    const uint32_t col[4] = {0x6ae0a0, 0xffd04a, 0xff8a5a, 0x6ab8ff};
    for (int i = 0; i < 4; i++) c.Rect(4 + 6.5f * i, 27 - h[i], 9 + 6.5f * i, 27, Hex(col[i]));
    c.Rect(2, 27, 30, 29, kWhite);
    c.Outline(kInk, 2);
    return c;
}

// ---- Particles, 32 pixels ----

Canvas Particle(int row, int i) {
    Canvas c(32, 32);
    float t = i / 11.0f, turn = i * 30.0f, k = 0.7f + 0.3f * (i % 4) / 3.0f;
    const Rgba soft = Hex(0xffffff, 0.35f), shade = Hex(0xd8d8d8);
    switch (row) {
    case 0:
        c.Circle(16, 16, 9 * k, soft), c.Circle(16, 16, 6 * k, kWhite);
        break;
    case 1:
        c.Circle(16, 16, 8 * k, soft);
        c.Star(16, 16, 4, 2.2f, 14 * k, turn / 3, kWhite);
        break;
    case 2:
        c.Ring(16, 16, 8 * k, 11 * k, kWhite), c.Ring(16, 16, 5 * k, 8 * k, soft);
        break;
    case 3: {
        // Feathers: a quill with a soft vane, curving a little differently in every frame.
        float bend = (t - 0.5f) * 6;
        c.FillFn(6, 2, 26, 30,
                 [=](float x, float y) {
                     float cx = 16 + bend * ((y - 16) / 14) * ((y - 16) / 14);
                     float half = 6.5f * k * std::sin(std::fmin(std::fmax((y - 3) / 24, 0.0f), 1.0f) * 3.14159265f);
                     return y > 3 && y < 27 && std::fabs(x - cx) <= half;
                 },
                 [=](float x, float) { return x < 16 ? kWhite : shade; });
        c.Line(16, 4, 16 + bend * 0.4f, 30, 1.3f, Hex(0xb0b0b0));
        break;
    }
    case 4: {
        auto heart = [=](float x, float y) {
            float u = (x - 16) / (11 * k), v = -(y - 17) / (11 * k);
            float a = u * u + v * v - 0.5f;
            return a * a * a - u * u * v * v * v <= 0.0f;
        };
        c.Fill(0, 0, 32, 32, heart, kWhite);
        c.Circle(12, 12, 2.5f * k, Hex(0xffffff));
        break;
    }
    case 5: {
        Pt d[4] = {{16, 16 - 13 * k}, {16 + 8 * k, 16}, {16, 16 + 13 * k}, {16 - 8 * k, 16}};
        c.Poly(d, 4, shade);
        Pt l[3] = {{16, 16 - 13 * k}, {16 - 8 * k, 16}, {16, 16}};
        c.Poly(l, 3, kWhite);
        break;
    }
    case 6:
        c.Ellipse(16, 16, 10 * k, 4.5f * k, turn, kWhite);
        c.Ellipse(16, 16, 10 * k, 4.5f * k, turn + 90 * (i % 2), Fade(shade, 0.5f));
        break;
    case 7:
        c.Circle(16, 16, 9 * k, soft);
        c.Star(16, 16, 5, 5.5f * k, 13 * k, turn, kWhite);
        break;
    case 8:
        c.Circle(12, 18, 6 * k, Hex(0xffffff, 0.7f)), c.Circle(19, 14, 7 * k, Hex(0xffffff, 0.7f));
        c.Circle(21, 20, 5 * k, Hex(0xe8e8e8, 0.7f));
        break;
    case 9: {
        float a = (45 + turn / 4) * 3.14159265f / 180, dx = std::cos(a) * 10 * k, dy = std::sin(a) * 10 * k;
        c.Ellipse(16, 16, 12 * k, 5.5f * k, 45 + turn / 4, kWhite);
        c.Line(16 - dx, 16 - dy, 16 + dx, 16 + dy, 1.2f, shade);
        break;
    }
    default: {
        // Shards: irregular chips of five corners.
        Pt p[5];
        for (int j = 0; j < 5; j++) {
            float a = (turn + j * 72 + Hash01(i, j, 77) * 40) * 3.14159265f / 180;
            float r = (6 + 6 * Hash01(j, i, 78)) * k;
            p[j] = {16 + r * std::sin(a), 16 - r * std::cos(a)};
        }
        c.Poly(p, 5, kWhite);
        c.Circle(p[0].x * 0.6f + 6.4f, p[0].y * 0.6f + 6.4f, 2, shade);
        break;
    }
    }
    return c;
}

}  // namespace

Canvas MakeIcons() {
    Canvas sheet = MakeSheet(9, 1, 64);
    PutFrame(sheet, 0, 64, PauseIcon());
    PutFrame(sheet, 1, 64, QuitIcon());
    PutFrame(sheet, 2, 64, StartIcon());
    PutFrame(sheet, 3, 64, CogOuter());
    PutFrame(sheet, 4, 64, CogInner());
    PutFrame(sheet, 5, 64, CreditsIcon());
    PutFrame(sheet, 6, 64, TrophyIcon());
    PutFrame(sheet, 7, 64, NoteIcon());
    PutFrame(sheet, 8, 64, BackdropTile());
    return sheet;
}

Canvas MakeOptions() {
    Canvas sheet = MakeSheet(12, 2, 32);
    PutFrame(sheet, 0, 32, BackArrow());
    PutFrame(sheet, 1, 32, Speaker(false));
    PutFrame(sheet, 2, 32, Speaker(true));
    PutFrame(sheet, 3, 32, Screen());
    PutFrame(sheet, 7, 32, Gamepad());
    PutFrame(sheet, 8, 32, Stick());
    // The life icon is drawn at half size: the standing player, pixel for pixel.
    PutFrame(sheet, 9, 32, PlayerPixels(0).Scaled(2));
    PutFrame(sheet, 10, 32, NameTag());
    PutFrame(sheet, 11, 32, Snail());
    PutFrame(sheet, 22, 32, Chart());
    return sheet;
}

Canvas MakeParticles() {
    Canvas sheet = MakeSheet(12, 11, 32);
    for (int row = 0; row < 11; row++)
        for (int i = 0; i < 12; i++) PutFrame(sheet, row * 12 + i, 32, Particle(row, i));
    return sheet;
}
