// Image slots: the per-slot pixel arrays and figures, PNG loading with lodepng into a single
// image or a sprite sheet repacked into a square texture with a transparent gutter per frame,
// the magenta and cyan colour keys, and the blurred copy made whenever a slot is filled.
#include <cstdio>
#include <lodepng.h>
#include "backend/BackendState.h"

std::vector<unsigned char> Image[ImageSlots];
std::vector<unsigned char> ImageBlur[ImageSlots];
int iFramesW[ImageSlots];
float iFramesWz[ImageSlots];
int iSize[ImageSlots];
int DriverTextureSide = 0;

static const int Gutter = 4;        // transparent pixels around every frame of a sheet
static const int BlurRadius = 2;    // half the gutter, so no frame bleeds into its neighbour

// Magenta and cyan stand for "transparent" in our pictures.
static bool IsKey(const unsigned char* p) {
    bool magenta = p[0] > 250 && p[1] < 5 && p[2] > 250;
    bool cyan = p[0] < 5 && p[1] > 250 && p[2] > 250;
    return magenta || cyan;
}

// ---- The blurred copy ----

static const int BlurRows = 2 * BlurRadius + 1;

// Adds (sign 1) or takes away (sign -1) a pixel's colour x alpha and alpha to running sums.
static void Weigh(const unsigned char* p, int sign, int* sum) {
    sum[0] += sign * p[0] * p[3];
    sum[1] += sign * p[1] * p[3];
    sum[2] += sign * p[2] * p[3];
    sum[3] += sign * p[3];
}

// Row y's sums over the pixels within the radius of each x, four ints per pixel, kept up as the
// window slides along the row; what lies outside the row adds nothing.
static void RowSums(const unsigned char* src, int side, int y, int* out) {
    const unsigned char* row = &src[(size_t)y * side * 4];
    int sum[4] = {0, 0, 0, 0};
    for (int x = -BlurRadius; x < side; x++) {
        int enter = x + BlurRadius, leave = x - BlurRadius - 1;
        if (enter < side) Weigh(&row[(size_t)enter * 4], 1, sum);
        if (leave >= 0) Weigh(&row[(size_t)leave * 4], -1, sum);
        if (x >= 0)
            for (int ch = 0; ch < 4; ch++) out[(size_t)x * 4 + ch] = sum[ch];
    }
}

// A box blur of the slot's picture weighted by alpha, so transparent pixels lend no colour;
// what lies outside the square counts as transparent. The box slides down the picture keeping
// the row sums of its last few rows only, so a large texture needs no large scratch array.
void MakeBlur(int n) {
    if (n < 0 || n >= ImageSlots) return;
    int side = iSize[n];
    size_t bytes = (size_t)side * side * 4;
    ImageBlur[n].assign(bytes, 0);
    if (side <= 0 || Image[n].size() < bytes) return;
    const unsigned char* src = Image[n].data();
    unsigned char* dst = ImageBlur[n].data();
    size_t rowInts = (size_t)side * 4;
    std::vector<int> rows(BlurRows * rowInts);   // row sums of the rows now in the box
    std::vector<int> box(rowInts, 0);            // their total: the box around each pixel of a row
    const int taps = BlurRows * BlurRows;
    for (int y = 0; y < side + BlurRadius; y++) {
        // Row y enters the box, which then holds all the rows around row `done`.
        if (y < side) {
            int* r = &rows[(size_t)(y % BlurRows) * rowInts];
            RowSums(src, side, y, r);
            for (size_t i = 0; i < rowInts; i++) box[i] += r[i];
        }
        int done = y - BlurRadius;
        if (done < 0) continue;
        for (int x = 0; x < side; x++) {
            const int* sum = &box[(size_t)x * 4];
            if (sum[3] == 0) continue;
            unsigned char* q = &dst[((size_t)done * side + x) * 4];
            for (int ch = 0; ch < 3; ch++) q[ch] = (unsigned char)(sum[ch] / sum[3]);
            q[3] = (unsigned char)(sum[3] / taps);
        }
        int leave = done - BlurRadius;
        if (leave >= 0) {
            const int* r = &rows[(size_t)(leave % BlurRows) * rowInts];
            for (size_t i = 0; i < rowInts; i++) box[i] -= r[i];
        }
    }
}

// ---- Texture sizes ----

// 8192 x 8192 RGBA pixels are 256 MB, for the picture and as much again for its blurred copy:
// no picture of this game comes near that, so anything larger is a broken or hostile file.
constexpr long MemorySideMax = 8192;

// The largest square texture side a slot is given: what the driver can hold, within memory
// that makes sense. Before any window has been opened only the memory bound is known.
long LargestTextureSide() {
    if (DriverTextureSide > 0 && DriverTextureSide < MemorySideMax) return DriverTextureSide;
    return MemorySideMax;
}

// Texture side for a sheet: at least 64, a power of two up to 2048, the exact width above.
static long RoundSide(long side) {
    if (side < 64) return 64;
    if (side > 2048) return side;
    long p = 64;
    while (p < side) p *= 2;
    return p;
}

// The side from the column count, grown until every frame fits in the square: a sheet taller
// than wide needs more texture rows than its width gives. Growing stops past the largest side.
static long SheetSide(long columns, long frames, long cell) {
    long side = RoundSide(columns * cell);
    for (;;) {
        long perRow = side / cell;
        long rowsNeeded = (frames + perRow - 1) / perRow;
        if (rowsNeeded * cell <= side || side > LargestTextureSide()) return side;
        side = RoundSide(side + 1);
    }
}

// ---- Loading ----

static void LoadSingle(VELKSys& sys, int n, const std::vector<unsigned char>& px, unsigned w,
                       unsigned h, unsigned s) {
    // A file smaller than the frame gives what it holds; the rest of the square stays clear.
    Image[n].assign((size_t)s * s * 4, 0);
    unsigned cw = w < s ? w : s, ch = h < s ? h : s;
    for (unsigned y = 0; y < ch; y++) {
        for (unsigned x = 0; x < cw; x++) {
            const unsigned char* p = &px[((size_t)y * w + x) * 4];
            unsigned char* q = &Image[n][((size_t)y * s + x) * 4];
            if (IsKey(p)) continue;
            for (int k = 0; k < 4; k++) q[k] = p[k];
        }
    }
    sys.Debuglog(sys.fstrSys("    Loaded %ix%i Image", (int)s, (int)s));
    sys.iFrames[n] = 1;
    iFramesW[n] = (int)s;
    iFramesWz[n] = 1.0f;
    iSize[n] = (int)s;
    sys.iFramesSquare[n] = (int)s;
    sys.iSizeScaled[n] = (float)s / sys.ViewWidth;
}

static void LoadSheet(VELKSys& sys, int n, const std::vector<unsigned char>& px, unsigned w,
                      unsigned h, unsigned s) {
    long cell = (long)s + 2 * Gutter;
    long columns = w / s, rows = h / s;
    long side = SheetSide(columns, columns * rows, cell);
    if (side > LargestTextureSide()) {
        sys.Debuglog("OMGERRORZ");
        return;
    }
    sys.Debuglog(sys.fstrSys("    Loaded Spritesheet of %i x %ix%i sprites", (int)(columns * rows),
                             (int)s, (int)s));
    Image[n].assign((size_t)side * side * 4, 0);
    sys.iFrames[n] = (int)(columns * rows);
    iFramesW[n] = (int)(side / cell);
    iFramesWz[n] = (float)cell / (float)side;
    iSize[n] = (int)side;
    sys.iFramesSquare[n] = (int)s;
    sys.iSizeScaled[n] = (float)cell / sys.ViewWidth;

    // Frames in reading order into cells left to right, top to bottom. Keyed pixels and those
    // transparent in the file become fully clear, like the gutters, so no key colour shows.
    long px0 = 0, py0 = 0;
    for (long r = 0; r < rows; r++) {
        for (long c = 0; c < columns; c++) {
            for (unsigned y = 0; y < s; y++) {
                for (unsigned x = 0; x < s; x++) {
                    const unsigned char* p = &px[(((size_t)r * s + y) * w + (size_t)c * s + x) * 4];
                    if (p[3] == 0 || IsKey(p)) continue;
                    size_t tx = (size_t)px0 + Gutter + x, ty = (size_t)py0 + Gutter + y;
                    unsigned char* q = &Image[n][(ty * side + tx) * 4];
                    for (int k = 0; k < 4; k++) q[k] = p[k];
                }
            }
            px0 += cell;
            if (px0 + cell > side) {
                px0 = 0;
                py0 += cell;
            }
        }
    }
}

void VELKSys::GetPNG(int n, const char* path, unsigned int s) {
    if (n < 0 || n > 99) {
        printf("Image number out of bounds");
        fflush(stdout);
        return;
    }
    iFrames[n] = -1;
    std::vector<unsigned char> px;
    unsigned w = 0, h = 0;
    // A frame of no pixels, or larger than any texture we make, cannot be loaded either.
    if (!path || s < 1 || s > (unsigned)LargestTextureSide() || lodepng::decode(px, w, h, path) != 0) {
        Debuglog("OMGERRORZ");
        return;
    }
    if (w <= s) LoadSingle(*this, n, px, w, h, s);
    else LoadSheet(*this, n, px, w, h, s);
    if (iFrames[n] >= 0) MakeBlur(n);
}
