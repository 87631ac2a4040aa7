// Contact sheet and font sample of the asset generator. The mock scenes draw sheet frames the
// way the game's renderer does (a 40-pixel cell per 32-pixel frame, centred, scaled and
// rotated, sampled nearest) so that what the sheet shows is what a player sees.
#include "Preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "AssetGen.h"

namespace {

const Canvas* Find(const ContactEntry* e, int n, const char* name) {
    for (int i = 0; i < n; i++)
        if (std::strcmp(e[i].name, name) == 0) return e[i].pic;
    return nullptr;
}

// One frame of a sheet drawn centred at (cx, cy) with the game's cell, size and rotation.
void DrawFrame(Canvas& dst, const Canvas& sheet, int fs, int frame, float cx, float cy, float sx, float sy,
               float deg, float alpha) {
    int cols = sheet.w / fs;
    // A sheet's cell has a 4-pixel gutter round the frame; a single picture has none.
    int gutter = sheet.w > fs ? 4 : 0;
    float cell = fs + 2.0f * gutter;
    float hw = std::fabs(cell * sx) / 2, hh = std::fabs(cell * sy) / 2, r = std::sqrt(hw * hw + hh * hh);
    float s = std::sin(deg * 3.14159265f / 180), c = std::cos(deg * 3.14159265f / 180);
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; y++) {
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; x++) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float ux = dx * c + dy * s, uy = -dx * s + dy * c;
            int u = static_cast<int>(std::floor(ux / sx + cell / 2)) - gutter;
            int v = static_cast<int>(std::floor(uy / sy + cell / 2)) - gutter;
            if (u < 0 || v < 0 || u >= fs || v >= fs) continue;
            dst.Over(x, y, Fade(sheet.Get((frame % cols) * fs + u, (frame / cols) * fs + v), alpha));
        }
    }
}

void Checker(Canvas& dst, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++)
            dst.Put(x, y, ((x - x0) / 8 + (y - y0) / 8) % 2 ? Hex(0x30303a) : Hex(0x26262e));
}

// A small cave of one world, drawn at the game's scale: 16 units a tile, the backdrop at 32.
Canvas Scene(const ContactEntry* e, int n, int world) {
    const Canvas *tiles = Find(e, n, "tiles-32.png"), *bg = Find(e, n, "bg-32.png");
    const Canvas *plr = Find(e, n, "plr-32.png"), *obj = Find(e, n, "obj-32.png");
    Canvas out(400, 224);
    if (!tiles || !bg || !plr || !obj) return out;
    for (int i = 0; i < 14; i++)
        for (int j = 0; j < 8; j++) {
            int f = ((i + j) % 2 + 2 * static_cast<int>(Hash01(i, j, 7 + world) * 6)) % 12 + 12 * world;
            DrawFrame(out, *bg, 32, f, 16 + 32 * i, 16 + 32 * j, 1, 1, 0, 1);
        }
    // Cells: H hazard, S start pad, X exit pad, W switch, P pressed switch, C chain pivot.
    static const char* kMap[] = {
        "HHHHHHHHHHHHHHHHHHHHHHHHH",
        ".........................",
        ".....HH.............H....",
        "......H.......C..........",
        "...........WW............",
        "..H......................",
        "....................PP...",
        "......HHH................",
        ".........................",
        "SSSSS.............H..XXXX",
        "SSSSS................XXXX",
        "SSSSS......HH........XXXX",
    };
    float T = 16, ox = 8, oy = 24;
    int w0 = 12 * world;
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 25; x++) {
            char ch = kMap[y][x];
            bool top = y == 0 || kMap[y - 1][x] != ch;
            int f = -1;
            if (ch == 'H') f = 0;
            if (ch == 'S') f = top ? 1 : 2;
            if (ch == 'X') f = top ? 3 : 4;
            if (ch == 'W' || ch == 'P') f = kMap[y][x - 1] == ch ? 6 : 5;
            if (ch == 'C') f = 10;
            if (f < 0) continue;
            float alpha = ch == 'X' || ch == 'W' ? 0.4f + 0.5f * Hash01(x, y, 3) : 1.0f;
            DrawFrame(out, *tiles, 32, w0 + f, ox + x * T, oy + y * T, 0.5f, 0.5f, 0, alpha);
        }
    // A hazard chain about the pivot, in this world's manner, and two friends.
    float sx = ox + 14 * T, sy = oy + 3 * T, a = 60;
    for (int i = 0; i < 4; i++) {
        int fa = w0 + (i + 17) % 12, fb = w0 + 17 % 12;
        float rad = a * 3.14159265f / 180;
        if (world == 0) {
            float qx = sx + 0.75f * T * i * std::sin(rad), qy = sy - 0.75f * T * i * std::cos(rad);
            DrawFrame(out, *obj, 32, fb, qx, qy, 0.75f, 0.75f, -a, 0.5f);
            DrawFrame(out, *obj, 32, fa, qx, qy, 0.375f, 0.375f, 2 * a, 0.9f);
        } else if (world == 1) {
            DrawFrame(out, *obj, 32, fa, sx, sy - 4 * T * std::cos(rad) + i * T, 0.5f, 0.5f, -a, 1);
        } else {
            float b = (12 * i + a) * 3.14159265f / 180;
            DrawFrame(out, *obj, 32, fa, sx + 3 * T * std::sin(b), sy - 3 * T * std::cos(b), 0.75f, 0.75f,
                      (16 * i + a) * 3, 1);
        }
    }
    DrawFrame(out, *tiles, 32, w0 + 11, ox + 8 * T, oy + 4 * T + 2, 0.5f, 0.5f, 0, 1);
    DrawFrame(out, *tiles, 32, w0 + 11, ox + 18 * T, oy + 7 * T - 1, 0.5f, 0.5f, 0, 1);
    // The player standing, in each flap phase and running.
    DrawFrame(out, *plr, 32, 0, ox + 2 * T, oy + 8 * T, 0.5f, 0.5f, 0, 1);
    for (int f = 1; f <= 4; f++) DrawFrame(out, *plr, 32, f, ox + (4 + 2 * f) * T, oy + 1.5f * T, 0.5f, 0.5f, 0, 1);
    DrawFrame(out, *plr, 32, 5, ox + 4 * T, oy + 8 * T, -0.5f, 0.5f, 0, 1);
    return out;
}

// The title menu of an 800 x 600 window: the menu picture, the logo and the four buttons.
Canvas MenuMock(const ContactEntry* e, int n) {
    const Canvas *menu = Find(e, n, "menu.png"), *logo = Find(e, n, "logo.png");
    const Canvas *icons = Find(e, n, "icons.png"), *font = Find(e, n, "entplain.png");
    Canvas out(800, 600);
    out.Clear(Hex(0x00008c));
    if (!menu || !logo || !icons || !font) return out;
    DrawFrame(out, *menu, 504, 0, 400, 300, 2.25f, 2.25f, 0, 1);
    DrawFrame(out, *logo, 1024, 0, 400, 0.75f * 256 + 16, 0.75f, 0.75f, 0, 1);
    const float y = 504;
    out.Circle(400, y, 64, Hex(0x64ff64, 0.5f));
    out.Circle(400, y, 56, Hex(0x009600, 0.5f));
    Pt tri[3] = {{380, y - 32}, {430, y}, {380, y + 32}};
    out.Poly(tri, 3, Hex(0x78ff78, 0.5f));
    DrawFrame(out, *icons, 64, 1, 240, y, 1, 1, 0, 1);
    DrawFrame(out, *icons, 64, 3, 748, y, 0.5f, 0.5f, -20, 1);
    DrawFrame(out, *icons, 64, 4, 748, y, 0.5f, 0.5f, 20, 1);
    DrawFrame(out, *icons, 64, 5, 52, y, 0.5f, 0.5f, 0, 1);
    SampleText(out, *font, 400, y + 64, "Start", 0.75f, 1, {1, 1, 1, 1});
    SampleText(out, *font, 748, y + 32, "Options", 0.75f, 1, {1, 1, 1, 1});
    SampleText(out, *font, 52, y + 32, "Credits", 0.75f, 1, {1, 1, 1, 1});
    return out;
}

// The loading screen once the framework logo has settled: its 625 tiles at half size.
Canvas LoadingMock(const ContactEntry* e, int n) {
    const Canvas *logo = Find(e, n, "VELKLogo.png"), *font = Find(e, n, "entplain.png");
    Canvas out(800, 600);
    out.Clear(Hex(0x280050));
    if (!logo || !font) return out;
    out.Circle(800, 600, 680, Hex(0x780050, 0.35f)), out.Circle(0, 600, 680, Hex(0x280078, 0.35f));
    for (int y = 0; y < 25; y++)
        for (int x = 0; x < 25; x++) DrawFrame(out, *logo, 32, 25 * y + x, 200 + 16 * x, 100 + 16 * y, 0.5f, 0.5f, 0, 1);
    SampleText(out, *font, 400, 568, "Loading...", 1, 1, {1, 1, 1, 1});
    return out;
}

}  // namespace

Canvas MakeContactSheet(const ContactEntry* entries, int count) {
    const Canvas* font = Find(entries, count, "entplain.png");
    const int width = 1700;
    // Lay the pictures out in rows; frames of 32 pixels or less are shown twice as large and
    // the two big logos at half size.
    struct Placed {
        int x, y, scale2;  // scale2: shown size in halves (1 = half, 2 = actual, 4 = double)
        const ContactEntry* e;
    };
    Placed placed[32];
    int n = 0, x = 16, y = 16, rowH = 0;
    for (int i = 0; i < count && n < 32; i++) {
        const Canvas& p = *entries[i].pic;
        int s2 = entries[i].frame <= 32 && p.w <= 700 ? 4 : (p.w > 700 ? 1 : 2);
        int w = p.w * s2 / 2, h = p.h * s2 / 2 + 28;
        if (x + w > width - 16) x = 16, y += rowH + 16, rowH = 0;
        placed[n++] = {x, y, s2, &entries[i]};
        x += w + 24;
        rowH = std::max(rowH, h);
    }
    int scenesY = y + rowH + 24;
    Canvas out(width, scenesY + 3 * (448 + 16) + 16);
    const int menuX = 16 + 800 + 24;
    out.Clear(Hex(0x15151c));
    for (int i = 0; i < n; i++) {
        const Canvas& p = *placed[i].e->pic;
        int s2 = placed[i].scale2, w = p.w * s2 / 2, h = p.h * s2 / 2;
        char label[128];
        std::snprintf(label, sizeof label, "%s %dx%d /%d", placed[i].e->name, p.w, p.h, placed[i].e->frame);
        if (font) SampleText(out, *font, placed[i].x, placed[i].y + 10, label, 0.6f, 0, {1, 1, 0.6f, 1});
        Checker(out, placed[i].x, placed[i].y + 24, w, h);
        Canvas shown = s2 == 4 ? p.Scaled(2) : (s2 == 1 ? p.Downsampled(2) : p);
        out.Blit(shown, placed[i].x, placed[i].y + 24);
    }
    for (int world = 0; world < 3; world++) {
        Canvas s = Scene(entries, count, world).Scaled(2);
        out.Blit(s, 16, scenesY + world * (448 + 16));
    }
    out.Blit(MenuMock(entries, count), menuX, scenesY);
    out.Blit(LoadingMock(entries, count), menuX, scenesY + 2 * (448 + 16));
    return out;
}

Canvas MakeFontSample(const Canvas& font) {
    static const char* kLines[] = {
        "Bumblesquawk Zib - Loading...",
        "Dungeon Escape  Garden Grounds  Sky High",
        "The quick brown fox jumps over the lazy dog.",
        "SFX Volume [F1] {x} 0123456789 !?#$%&@*+=/\\|~^_`'\",;:<>()",
        "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    };
    const float sizes[] = {0.5f, 0.7f, 1.0f, 1.5f};
    Canvas out(1400, 40 + 5 * 140);
    // Half on a dark backdrop, half on a light one: the outline must carry the text on both.
    for (int y = 0; y < out.h; y++)
        for (int x = 0; x < out.w; x++) out.Put(x, y, x < 700 ? Hex(0x202850) : Hex(0x9ec8f0));
    float y = 24;
    for (const char* line : kLines) {
        for (float s : sizes) {
            SampleText(out, font, 10, y, line, s, 0, {1, 1, 1, 1});
            y += 34 * s;
        }
        y += 14;
    }
    return out;
}
