// A small software canvas for drawing the game's pictures: straight-alpha float colours,
// shapes filled by supersampled coverage (or hard-edged for pixel art), outlines, scaling and
// sheet assembly. Everything is deterministic: no clock, no global random state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB to a colour with the given alpha.
Rgba Hex(uint32_t rgb, float a = 1.0f);
// Linear mix of two colours, t = 0 gives a.
Rgba Mix(Rgba a, Rgba b, float t);
// Colour with its alpha multiplied by k.
Rgba Fade(Rgba c, float k);
// Lighter (k > 0, toward white) or darker (k < 0, toward black) colour.
Rgba Tone(Rgba c, float k);

// Integer hash noise in 0..1, the same for the same arguments on every run.
float Hash01(int x, int y, int seed);
// Smooth value noise with cells of `cell` pixels that repeats every `period` cells.
float Noise(float x, float y, int cell, int period, int seed);

struct Pt {
    float x, y;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int w = 0, h = 0;
    // Hard canvases fill a pixel fully when its centre is inside a shape: pixel art.
    bool hard = false;
    std::vector<Rgba> px;

    Rgba Get(int x, int y) const;
    void Put(int x, int y, Rgba c);
    // Alpha-composites c over the pixel (c.a carries coverage).
    void Over(int x, int y, Rgba c);
    void Clear(Rgba c);

    // Fills the pixels of the box [x0, x1) x [y0, y1) whose coverage by inside(x, y) is
    // positive, with the colour colourAt(x, y) at the pixel centre.
    template <class Inside, class Colour>
    void FillFn(float x0, float y0, float x1, float y1, Inside inside, Colour colourAt);
    template <class Inside>
    void Fill(float x0, float y0, float x1, float y1, Inside inside, Rgba c) {
        FillFn(x0, y0, x1, y1, inside, [c](float, float) { return c; });
    }

    void Rect(float x0, float y0, float x1, float y1, Rgba c);
    void RoundRect(float x0, float y0, float x1, float y1, float r, Rgba c);
    void Circle(float cx, float cy, float r, Rgba c);
    void Ellipse(float cx, float cy, float rx, float ry, float deg, Rgba c);
    void Ring(float cx, float cy, float r0, float r1, Rgba c);
    void Line(float x0, float y0, float x1, float y1, float width, Rgba c);
    void Poly(const Pt* p, int n, Rgba c);
    // A star of `points` spikes between radius r0 (inner) and r1 (outer), first spike at deg.
    void Star(float cx, float cy, int points, float r0, float r1, float deg, Rgba c);

    // Composites src over this canvas with its top-left corner at (dx, dy).
    void Blit(const Canvas& src, int dx, int dy, float alpha = 1.0f);
    // Puts a band of colour c behind the picture, `radius` pixels wide around every opaque
    // part, with a soft outer pixel.
    void Outline(Rgba c, float radius);

    Canvas Scaled(int k) const;     // nearest-neighbour enlargement
    Canvas Scale2x() const;         // edge-smoothing enlargement for pixel art
    Canvas Downsampled(int k) const;  // box average, k x k pixels to one
};

// Point-in-polygon by the even-odd rule.
bool InPoly(const Pt* p, int n, float x, float y);
// Distance from (x, y) to the segment (ax, ay)-(bx, by).
float SegDist(float x, float y, float ax, float ay, float bx, float by);

// A sheet of `cols` x `rows` frames of `size` pixels; frame f sits at column f % cols.
Canvas MakeSheet(int cols, int rows, int size);
void PutFrame(Canvas& sheet, int frame, int size, const Canvas& pic);

// Writes 8-bit RGBA PNG; returns false when encoding or writing failed.
bool SavePng(const Canvas& c, const std::string& path);

template <class Inside, class Colour>
void Canvas::FillFn(float x0, float y0, float x1, float y1, Inside inside, Colour colourAt) {
    int ix0 = x0 < 0 ? 0 : static_cast<int>(x0);
    int iy0 = y0 < 0 ? 0 : static_cast<int>(y0);
    int ix1 = x1 + 1 > w ? w : static_cast<int>(x1 + 1);
    int iy1 = y1 + 1 > h ? h : static_cast<int>(y1 + 1);
    const int n = 4;
    for (int y = iy0; y < iy1; y++) {
        for (int x = ix0; x < ix1; x++) {
            float cover;
            if (hard) {
                cover = inside(x + 0.5f, y + 0.5f) ? 1.0f : 0.0f;
            } else {
                int hits = 0;
                for (int sy = 0; sy < n; sy++)
                    for (int sx = 0; sx < n; sx++)
                        if (inside(x + (sx + 0.5f) / n, y + (sy + 0.5f) / n)) hits++;
                cover = hits / float(n * n);
            }
            if (cover <= 0) continue;
            Rgba c = colourAt(x + 0.5f, y + 0.5f);
            c.a *= cover;
            Over(x, y, c);
        }
    }
}
