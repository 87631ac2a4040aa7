// Software image buffers: slots whose pixels the program paints itself (create, fill, plot,
// line, tile). Painting replaces pixels without blending and marks the slot changed, so the
// renderer sends its array to OpenGL again the next time it draws it. Any slot whose array
// holds its whole square can be painted.
#include <cmath>
#include <utility>
#include "backend/BackendState.h"

// A slot that may be painted: a whole square of pixels. The screenshot's slot 100 keeps its
// buffer side while a screenshot gives its array another shape, so the size is checked too.
static bool Paintable(int n) {
    if (n < 0 || n >= ImageSlots || iSize[n] <= 0) return false;
    return Image[n].size() >= (size_t)iSize[n] * iSize[n] * 4;
}

static unsigned char Clamp(float v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return (unsigned char)(int)v;
}

struct Colour {
    unsigned char c[4];
};

static Colour MakeColour(float r, float g, float b, float a) {
    return {{Clamp(r), Clamp(g), Clamp(b), Clamp(a)}};
}

// Sets pixel (x, y) when it lies inside the slot's square; positions are floored first.
static void Put(int n, double x, double y, Colour col) {
    double side = iSize[n];
    double fx = floor(x), fy = floor(y);
    if (!(fx >= 0 && fx < side && fy >= 0 && fy < side)) return;
    unsigned char* q = &Image[n][((size_t)fy * iSize[n] + (size_t)fx) * 4];
    for (int k = 0; k < 4; k++) q[k] = col.c[k];
}

void VELKSys::Buffer_Create(int n, int s) {
    // Slot 100 is also the screenshot's scratch array: a buffer there lasts until the next
    // screenshot. A side of no pixels could not be drawn, and one the driver cannot hold either.
    if (n < 0 || n > ScreenshotSlot || s < 1 || s > LargestTextureSide()) return;
    Image[n].assign((size_t)s * s * 4, 0);
    iFrames[n] = 1;
    iFramesW[n] = s;
    iFramesWz[n] = 1.0f;
    iSize[n] = s;
    iFramesSquare[n] = s;
    iSizeScaled[n] = (float)s / ViewWidth;
    Buffer_Fill(n, 0, 0, 0, 0);
}

void VELKSys::Buffer_Fill(int n, int r, int g, int b, int a) {
    if (!Paintable(n)) return;
    Colour col = MakeColour((float)r, (float)g, (float)b, (float)a);
    size_t pixels = (size_t)iSize[n] * iSize[n];
    for (size_t i = 0; i < pixels; i++)
        for (int k = 0; k < 4; k++) Image[n][i * 4 + k] = col.c[k];
    if (col.c[0] == 0 && col.c[1] == 0 && col.c[2] == 0 && col.c[3] == 0) ReleaseClearPages(n);
    PixelsChanged(n);
}

void VELKSys::Buffer_Plot(int n, float x, float y, float r, float g, float b, float a) {
    if (!Paintable(n)) return;
    Put(n, x, y, MakeColour(r, g, b, a));
    PixelsChanged(n);
}

// One pixel per column, then one per row, so steep and flat lines both come out whole. The
// runs start and stop at the square's edges: pixels outside it are never set, so far-off end
// points cost nothing, and a run of no length is skipped rather than divided by.
void VELKSys::Buffer_Line(int n, float x1, float y1, float x2, float y2, float r, float g, float b,
                          float a) {
    if (!Paintable(n)) return;
    Colour col = MakeColour(r, g, b, a);
    double side = iSize[n];
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (bx < ax) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    if (bx != ax) {
        double slope = (by - ay) / (bx - ax);
        for (double xi = std::fmax(trunc(ax), 0.0); xi < bx && xi < side; xi += 1)
            Put(n, xi, (xi - ax) * slope + ay, col);
    }
    if (by < ay) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    if (by != ay) {
        double slope = (bx - ax) / (by - ay);
        for (double yi = std::fmax(trunc(ay), 0.0); yi < by && yi < side; yi += 1)
            Put(n, (yi - ay) * slope + ax, yi, col);
    }
    PixelsChanged(n);
}

void VELKSys::Buffer_Tile(int dst, int src, float x, float y, int f) {
    if (!Paintable(dst) || !Paintable(src)) return;
    if (f < 0 || f >= iFrames[src] || iFramesW[src] <= 0) return;
    long s = iFramesSquare[src], cell = s + 8, w = iFramesW[src];
    long sx = cell * (f % w) + 4, sy = cell * (f / w) + 4;
    long srcSide = iSize[src];
    for (long j = 0; j < s; j++) {
        for (long i = 0; i < s; i++) {
            if (sx + i >= srcSide || sy + j >= srcSide) continue;
            const unsigned char* p = &Image[src][((size_t)(sy + j) * srcSide + sx + i) * 4];
            if (p[3] == 0) continue;
            double dx = trunc(i + (double)x), dy = trunc(j + (double)y);
            if (!(dx >= 0 && dx < iSize[dst] && dy >= 0 && dy < iSize[dst])) continue;
            unsigned char* q = &Image[dst][((size_t)dy * iSize[dst] + (size_t)dx) * 4];
            for (int k = 0; k < 4; k++) q[k] = p[k];
        }
    }
    PixelsChanged(dst);
}
