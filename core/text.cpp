// Bitmap-font text: the font's image slot, the width table of its glyphs, and the text calls.
// Every character becomes one image command of the font's sprite sheet (frame = code - 32),
// centred on a pen that walks along the writing direction by each glyph's width times the set
// size, so the font is proportional although every glyph cell is 32 x 32 pixels.
#include "core/VELKCore.h"
#include "core/CoreState.h"
#include "core/FontWidths.h"

// The frame of a character in the font's sheet. Characters are read as signed bytes, so control
// codes and bytes of 128 and up give negative frames: drawn as the blank frame 0 and not advanced.
static int FrameOf(char c) { return (signed char)c - 32; }

static bool HasWidth(int frame) { return frame >= 0 && frame < FontWidths; }

// The size factor of text: the horizontal size set through SetSize.
static float TextSize() { return ASys.DrawSet[DsSizeX] * ViewScale; }

// The width of a text up to its first zero character.
static float WidthOf(const char* s, float z) {
    float w = 0;
    for (; *s; s++) {
        int frame = FrameOf(*s);
        if (HasWidth(frame)) w += (fontw[frame] - 1) * z;
    }
    return w;
}

// ---- The font ----

void VELKCore::LoadFont(int slot, std::string name) {
    LoadPicture(*this, "Load Font ", slot, name, 32);
    // The font is set even when the file failed: drawing with it then reports the missing image.
    ASys.FontImage = slot;
}

void VELKCore::SetFont(int slot) { ASys.FontImage = slot; }

// ---- Widths ----

float VELKCore::StringWidth(std::string s) { return WidthOf(s.c_str(), TextSize()); }

float VELKCore::StringWidth(char c) {
    int frame = FrameOf(c);
    return HasWidth(frame) ? (fontw[frame] - 1) * TextSize() : 0;
}

float VELKCore::CharWidth(char c) { return StringWidth(c); }

// ---- Texts ----

void VELKCore::Text(float x, float y, std::string s) { Text(x, y, s, 0, 1); }
void VELKCore::Text(float x, float y, std::string s, float align) { Text(x, y, s, align, 1); }

// Alignment 0 starts the text at x, 1 centres it on x and 2 ends it there (measured along the
// writing direction, which turns with the rotation).
void VELKCore::Text(float x, float y, std::string s, float align, float extra) {
    (void)extra;
    float z = TextSize(), r = ASys.DrawSet[DsRotation];
    float half = WidthOf(s.c_str(), z) * 0.5f;
    float dx = Sin(r + 90), dy = -Cos(r + 90);
    float px = x + Sin(r - 90) * half * align;
    float py = y - Cos(r - 90) * half * align;
    // Glyphs are centred on the pen: start one space advance in, so the first glyph begins near x.
    float space = (fontw[0] - 1) * z;
    px += dx * space;
    py += dy * space;
    for (const char* p = s.c_str(); *p; p++) {
        int frame = FrameOf(*p);
        DrawImg(ASys.FontImage, px, py, frame);
        if (!HasWidth(frame)) continue;
        float step = (fontw[frame] - 1) * z;
        px += dx * step;
        py += dy * step;
    }
}

void VELKCore::Text(float x, float y, char c) { Text(x, y, c, 1, 1); }
void VELKCore::Text(float x, float y, char c, float align) { Text(x, y, c, align, 1); }

void VELKCore::Text(float x, float y, char c, float align, float extra) {
    (void)extra;
    float z = TextSize(), r = ASys.DrawSet[DsRotation];
    int frame = FrameOf(c);
    float w = HasWidth(frame) ? fontw[frame] - 0.5f : 0;
    x += Sin(r - 90) * w * align;
    y -= Cos(r - 90) * w * align;
    float half = (fontw[0] - 1) * z * 0.5f;
    x += Sin(r + 90) * half;
    y -= Cos(r + 90) * half;
    DrawImg(ASys.FontImage, x, y, frame);
}
