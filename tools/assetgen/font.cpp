// The bitmap font "entplain.png": a hand-drawn pixel font of the 95 printable characters,
// enlarged with edge smoothing, outlined, and placed in 32 x 32 frames so that the game's text
// code (a glyph centred on the pen, the pen advancing by the width table minus one) lines the
// letters up. Also large title lettering from the same designs, and a preview of text as the
// game draws it (nearest sampling at any size).
#include "AssetGen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// One design per character, rows top to bottom separated by '/': rows 0..6 stand on the
// baseline (row 6 is its lowest), rows 7 and 8 are descenders. Each design is as many font
// pixels wide as its rows; two screen pixels per font pixel must fit the width table.
static const char* const kGlyphs[95] = {
    ".....",                                                                      // space
    "#/#/#/#/#/./#",                                                              // !
    "#.#/#.#",                                                                    // "
    ".#...#./.#...#./#######/.#...#./#######/.#...#./.#...#.",                    // #
    "..#../.####/#.#../.###./..#.#/####./..#..",                                  // $
    ".#.....#/#.#...#./.#...#../....#.../...#..#./..#..#.#/.#....#.",                 // %
    ".##../#..#./#.#../.#.../#.#.#/#..#./.##.#",                                  // &
    "#/#",                                                                        // '
    ".#/#./#./#./#./#./.#",                                                       // (
    "#./.#/.#/.#/.#/.#/#.",                                                       // )
    "...../..#../#.#.#/.###./#.#.#/..#..",                                        // *
    "...../..#../..#../#####/..#../..#..",                                        // +
    "./././././#/#/#",                                                            // ,
    "...../...../...../.###.",                                                    // -
    "./././././#/#",                                                              // .
    "....#/....#/...#./..#../.#.../#..../#....",                                  // /
    ".###./#...#/#..##/#.#.#/##..#/#...#/.###.",                                  // 0
    "..#../.##../..#../..#../..#../..#../.###.",                                  // 1
    ".###./#...#/....#/...#./..#../.#.../#####",                                  // 2
    "#####/...#./..#../...#./....#/#...#/.###.",                                  // 3
    "...#./..##./.#.#./#..#./#####/...#./...#.",                                  // 4
    "#####/#..../####./....#/....#/#...#/.###.",                                  // 5
    "..##./.#.../#..../####./#...#/#...#/.###.",                                  // 6
    "#####/....#/...#./..#../.#.../.#.../.#...",                                  // 7
    ".###./#...#/#...#/.###./#...#/#...#/.###.",                                  // 8
    ".###./#...#/#...#/.####/....#/...#./.##..",                                  // 9
    "./#/#/./#/#",                                                                // :
    "./#/#/./#/#/#",                                                              // ;
    "....#/...#./..#../.#.../..#../...#./....#",                                  // <
    "...../...../#####/...../#####",                                              // =
    "#..../.#.../..#../...#./..#../.#.../#....",                                  // >
    ".###./#...#/....#/...#./..#../...../..#..",                                  // ?
    "..######../.#......#./#..####..#/#.#...#..#/#.#...#..#/#..###.##./.#......../..#######.", // @
    ".###./#...#/#...#/#####/#...#/#...#/#...#",                                  // A
    "####./#...#/#...#/####./#...#/#...#/####.",                                  // B
    ".###./#...#/#..../#..../#..../#...#/.###.",                                  // C
    "###../#..#./#...#/#...#/#...#/#..#./###..",                                  // D
    "#####/#..../#..../####./#..../#..../#####",                                  // E
    "#####/#..../#..../####./#..../#..../#....",                                  // F
    ".###./#...#/#..../#.###/#...#/#...#/.####",                                  // G
    "#...#/#...#/#...#/#####/#...#/#...#/#...#",                                  // H
    ".###./..#../..#../..#../..#../..#../.###.",                                  // I
    "..###/...#./...#./...#./#..#./#..#./.##..",                                  // J
    "#...#/#..#./#.#../##.../#.#../#..#./#...#",                                  // K
    "#..../#..../#..../#..../#..../#..../#####",                                  // L
    "#......#/##....##/#.#..#.#/#..##..#/#......#/#......#/#......#",                 // M
    "#...#/##..#/#.#.#/#..##/#...#/#...#/#...#",                                  // N
    ".###./#...#/#...#/#...#/#...#/#...#/.###.",                                  // O
    "####./#...#/#...#/####./#..../#..../#....",                                  // P
    ".###./#...#/#...#/#...#/#.#.#/#..#./.##.#",                                  // Q
    "####./#...#/#...#/####./#.#../#..#./#...#",                                  // R
    ".####/#..../#..../.###./....#/....#/####.",                                  // S
    "#####/..#../..#../..#../..#../..#../..#..",                                  // T
    "#...#/#...#/#...#/#...#/#...#/#...#/.###.",                                  // U
    "#...#/#...#/#...#/#...#/#...#/.#.#./..#..",                                  // V
    "#......#/#......#/#......#/#..##..#/#.#..#.#/##....##/#......#",                 // W
    "#...#/#...#/.#.#./..#../.#.#./#...#/#...#",                                  // X
    "#...#/#...#/.#.#./..#../..#../..#../..#..",                                  // Y
    "#####/....#/...#./..#../.#.../#..../#####",                                  // Z
    "##/#./#./#./#./#./##",                                                       // [
    "#..../#..../.#.../..#../...#./....#/....#",                                  // backslash
    "##/.#/.#/.#/.#/.#/##",                                                       // ]
    ".#./#.#",                                                                    // ^
    "...../...../...../...../...../...../...../#####",                            // _
    "#/#",                                                                        // `
    "...../...../.###./....#/.####/#...#/.####",                                  // a
    "#..../#..../####./#...#/#...#/#...#/####.",                                  // b
    "...../...../.####/#..../#..../#..../.####",                                  // c
    "....#/....#/.####/#...#/#...#/#...#/.####",                                  // d
    "...../...../.###./#...#/#####/#..../.###.",                                  // e
    "..###/.#.../.#.../####./.#.../.#.../.#...",                                  // f
    "...../...../.####/#...#/#...#/#...#/.####/....#/.###.",                      // g
    "#..../#..../####./#...#/#...#/#...#/#...#",                                  // h
    "#/./#/#/#/#/#",                                                              // i
    ".#/../.#/.#/.#/.#/.#/.#/#.",                                                 // j
    "#..../#..../#..#./#.#../##.../#.#../#..#.",                                  // k
    "#/#/#/#/#/#/#",                                                              // l
    "........../........../#####.###./#....#...#/#....#...#/#....#...#/#....#...#",   // m
    "...../...../####./#...#/#...#/#...#/#...#",                                  // n
    "...../...../.###./#...#/#...#/#...#/.###.",                                  // o
    "...../...../####./#...#/#...#/#...#/####./#..../#....",                      // p
    "...../...../.####/#...#/#...#/#...#/.####/....#/....#",                      // q
    "...../...../#.##./##..#/#..../#..../#....",                                  // r
    "...../...../.####/#..../.###./....#/####.",                                  // s
    ".#.../.#.../####./.#.../.#.../.#..#/..##.",                                  // t
    "...../...../#...#/#...#/#...#/#...#/.####",                                  // u
    "...../...../#...#/#...#/#...#/.#.#./..#..",                                  // v
    "......../......../#......#/#......#/#..##..#/#.#..#.#/.#....#.",                 // w
    "...../...../#...#/.#.#./..#../.#.#./#...#",                                  // x
    "...../...../#...#/#...#/#...#/#...#/.####/....#/.###.",                      // y
    "...../...../#####/...#./..#../.#.../#####",                                  // z
    "..#/.#./.#./#../.#./.#./..#",                                                // {
    "#/#/#/#/#/#/#/#/#",                                                          // |
    "#../.#./.#./..#/.#./.#./#..",                                                // }
    "........../........../........../.###.....#/#...#...#./#....###..",              // ~
};

static const int kGlyphRows = 9;
static const int kBodyLeft = 4;  // first body column: the ink starts two columns further left
static const int kBodyTop = 8;   // top body row: the capitals are centred on the frame

// The design of one character as a 1-pixel-per-font-pixel white mask; empty for codes outside
// 32..126.
Canvas GlyphBits(char c) {
    int i = static_cast<unsigned char>(c) - 32;
    if (i < 0 || i >= 95) return Canvas(1, kGlyphRows);
    const char* s = kGlyphs[i];
    int cols = static_cast<int>(std::strcspn(s, "/"));
    Canvas out(cols, kGlyphRows);
    int x = 0, y = 0;
    for (; *s; s++) {
        if (*s == '/') {
            y++, x = 0;
            continue;
        }
        if (*s == '#') out.Put(x, y, {1, 1, 1, 1});
        x++;
    }
    return out;
}

// Edge-smoothed enlargement of a glyph mask by 2^steps.
static Canvas Smoothed(const Canvas& bits, int steps) {
    Canvas m = bits;
    for (int i = 0; i < steps; i++) m = m.Scale2x();
    return m;
}

Canvas MakeFont() {
    Canvas sheet = MakeSheet(19, 5, 32);
    for (int i = 0; i < 95; i++) {
        Canvas frame(32, 32);
        // Smoothing to four times and averaging back to two gives soft diagonals at the size
        // the game draws most text.
        Canvas bits = GlyphBits(char(32 + i));
        Canvas thin = Smoothed(bits, 2).Downsampled(2);
        // Strokes are thickened by one pixel so that they survive being drawn at half size.
        // Glyphs with room grow to the right; the narrowest grow to the left, into the gap the
        // previous character leaves, so that no outline falls on a neighbour's stroke.
        int grow = 2 * bits.w + 5 <= fontw[i] ? 1 : -1;
        Canvas body(thin.w + 1, thin.h + 1);
        for (int y = 0; y < body.h; y++)
            for (int x = 0; x < body.w; x++) {
                float k = std::max({thin.Get(x, y).a, thin.Get(x - 1, y).a, thin.Get(x, y - 1).a,
                                    thin.Get(x - 1, y - 1).a});
                if (k > 0) body.Put(x, y, {1, 1, 1, k});
            }
        int left = grow > 0 ? kBodyLeft : kBodyLeft - 1;
        for (int y = 0; y < body.h; y++) {
            for (int x = 0; x < body.w; x++) {
                Rgba p = body.Get(x, y);
                if (p.a <= 0) continue;
                // A faint cool shade toward the bottom gives the letters some body; the glyphs
                // stay near white so that the game's colours tint them fully.
                float t = float(y) / (2 * kGlyphRows);
                frame.Put(left + x, kBodyTop + y, {1 - 0.10f * t, 1 - 0.08f * t, 1, p.a});
            }
        }
        frame.Outline(Hex(0x160f26), 2.0f);
        PutFrame(sheet, i, 32, frame);
    }
    return sheet;
}

// Font pixel columns of a text laid out with one empty column between characters.
static int TextCols(const char* s) {
    int cols = 0;
    for (const char* p = s; *p; p++) cols += GlyphBits(*p).w + (p[1] ? 1 : 0);
    return cols;
}

Canvas TextMask(const char* s, float scale) {
    int cols = TextCols(s);
    Canvas out(static_cast<int>(std::ceil(cols * scale)) + 2, static_cast<int>(std::ceil(kGlyphRows * scale)) + 2);
    float x = 1;
    for (const char* p = s; *p; p++) {
        Canvas bits = GlyphBits(*p);
        Canvas m = Smoothed(bits, 3);
        float k = 8.0f / scale;
        out.Fill(x, 1, x + bits.w * scale, 1 + kGlyphRows * scale,
                 [&](float px, float py) {
                     int mx = static_cast<int>((px - x) * k), my = static_cast<int>((py - 1) * k);
                     return m.Get(mx, my).a > 0.5f;
                 },
                 Rgba{1, 1, 1, 1});
        x += (bits.w + 1) * scale;
    }
    return out;
}

void SampleText(Canvas& dst, const Canvas& font, float x, float y, const char* s, float size, float align,
                Rgba tint) {
    float width = 0;
    for (const char* p = s; *p; p++) {
        int f = static_cast<unsigned char>(*p) - 32;
        if (f >= 0 && f < 95) width += (fontw[f] - 1) * size;
    }
    float pen = x - width * 0.5f * align + 14 * size;
    for (const char* p = s; *p; p++) {
        int f = static_cast<unsigned char>(*p) - 32;
        if (f < 0 || f >= 95) continue;
        // The game draws a frame's whole 40-pixel cell (4-pixel transparent gutter) centred on
        // the pen, sampled nearest.
        float half = 20 * size;
        for (int dy = static_cast<int>(y - half); dy <= static_cast<int>(y + half); dy++) {
            for (int dx = static_cast<int>(pen - half); dx <= static_cast<int>(pen + half); dx++) {
                int u = static_cast<int>(std::floor((dx + 0.5f - (pen - half)) / size)) - 4;
                int v = static_cast<int>(std::floor((dy + 0.5f - (y - half)) / size)) - 4;
                if (u < 0 || v < 0 || u >= 32 || v >= 32) continue;
                Rgba g = font.Get((f % 19) * 32 + u, (f / 19) * 32 + v);
                dst.Over(dx, dy, {g.r * tint.r, g.g * tint.g, g.b * tint.b, g.a * tint.a});
            }
        }
        pen += (fontw[f] - 1) * size;
    }
}
