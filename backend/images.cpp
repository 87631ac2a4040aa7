// Image slots: the per-slot pixel arrays and figures, PNG loading with lodepng into a single
// image or a sprite sheet repacked into a square texture with a transparent gutter per frame,
// the magenta and cyan colour keys, the version that tells the renderer a slot's pixels changed,
// and the blurred copy, made only for slots drawn blurred. A file is judged by its header before
// it is decoded, and every refusal names the file and the reason.
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <lodepng.h>
#include "backend/BackendState.h"

std::vector<unsigned char> Image[ImageSlots];
std::vector<unsigned char> ImageBlur[ImageSlots];
int iFramesW[ImageSlots];
float iFramesWz[ImageSlots];
int iSize[ImageSlots];
unsigned PixelVersion[ImageSlots];
int DriverTextureSide = 0;

// The pixel versions the blurred copies were made from.
static unsigned BlurVersion[ImageSlots];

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
static void MakeBlur(int n) {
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

void PixelsChanged(int n) {
    if (n >= 0 && n < ImageSlots) PixelVersion[n]++;
}

// Most pictures are never drawn blurred: their copies would only cost memory and load time, so
// a copy is made when it is first asked for and made again only after the pixels changed.
const std::vector<unsigned char>& BlurredCopy(int n) {
    static const std::vector<unsigned char> NoPixels;
    if (n < 0 || n >= ImageSlots) return NoPixels;
    size_t bytes = iSize[n] > 0 ? (size_t)iSize[n] * iSize[n] * 4 : 0;
    if (BlurVersion[n] != PixelVersion[n] || ImageBlur[n].size() != bytes) {
        MakeBlur(n);
        BlurVersion[n] = PixelVersion[n];
    }
    return ImageBlur[n];
}

// ---- Clear stretches ----

// Whether the page at p holds nothing but zero bytes.
static bool ClearPage(const unsigned char* p, size_t page) {
    const uint64_t* w = (const uint64_t*)p;
    for (size_t i = 0; i < page / sizeof(uint64_t); i++)
        if (w[i] != 0) return false;
    return true;
}

// A sheet's texture is mostly clear (the gutters, the rows its frames do not reach) and a new
// buffer is clear until painted. Whole memory pages of a slot's pixels that hold only zeros are
// handed back to the system, which reads them as zeros again and gives fresh memory to the
// first write: the pixels stay exactly what they were and cost only what they hold.
void ReleaseClearPages(int n) {
    if (n < 0 || n >= ImageSlots || Image[n].empty()) return;
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    uintptr_t begin = (uintptr_t)Image[n].data(), end = begin + Image[n].size();
    uintptr_t first = (begin + page - 1) / page * page;
    uintptr_t run = 0;   // start of the clear pages seen last, or 0
    for (uintptr_t p = first; p + page <= end; p += page) {
        bool clear = ClearPage((const unsigned char*)p, page);
        if (clear && !run) run = p;
        if (!clear && run) {
            madvise((void*)run, p - run, MADV_DONTNEED);
            run = 0;
        }
    }
    uintptr_t last = first + (end - first) / page * page;
    if (run && last > run) madvise((void*)run, last - run, MADV_DONTNEED);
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

// The texture side a picture of w x h pixels gets with frames of s pixels.
static long TextureSideFor(unsigned w, unsigned h, unsigned s) {
    if (w <= s) return s;
    long columns = w / s, rows = h / s;
    return SheetSide(columns, columns * rows, (long)s + 2 * Gutter);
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
    long side = TextureSideFor(w, h, s);   // DecodePicture made sure it fits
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

// ---- Reading the file ----

static std::string LargerThanAnyTexture(unsigned w, unsigned h) {
    char why[80];
    snprintf(why, sizeof why, "a picture of %u x %u pixels is larger than any texture", w, h);
    return why;
}

// Everything that is known before decoding decides whether a file is decoded at all: the file's
// size, the picture's size from its header, and the texture the slot would need for it. The
// inflater may not produce more than such a picture can hold, so a small file that claims little
// and unpacks to gigabytes stops early. Returns "" or the reason the file is refused.
static std::string DecodePicture(const char* path, unsigned s, std::vector<unsigned char>& px,
                                 unsigned& w, unsigned& h) {
    const long largest = LargestTextureSide();
    const size_t maxBytes = (size_t)MemorySideMax * MemorySideMax * 4;
    char why[160];
    if (s < 1 || s > (unsigned)largest) {
        snprintf(why, sizeof why, "frame size %u is outside 1..%ld pixels", s, largest);
        return why;
    }
    const char* reason = nullptr;
    FILE* f = OpenForReading(path, &reason);
    if (!f) return reason;
    std::vector<unsigned char> file;
    long size = bytesLeft(f);
    if ((size_t)size > maxBytes) {
        fclose(f);
        snprintf(why, sizeof why, "a file of %ld bytes is larger than any picture", size);
        return why;
    }
    file.resize((size_t)size);
    size_t got = size > 0 ? fread(file.data(), 1, file.size(), f) : 0;
    fclose(f);
    if (got != file.size()) return "the file could not be read";

    lodepng::State state;
    unsigned e = lodepng_inspect(&w, &h, &state, file.data(), file.size());
    if (e != 0) return lodepng_error_text(e);
    if (w == 0 || h == 0 || w > maxBytes / 4 / h) return LargerThanAnyTexture(w, h);
    long side = TextureSideFor(w, h, s);
    if (side > largest) {
        snprintf(why, sizeof why, "its frames need a texture of %ld pixels, more than the %ld allowed",
                 side, largest);
        return why;
    }
    // A single image keeps only its top square and a sheet is repacked, so the picture itself is
    // never a texture; still, a side longer than any texture is no picture of this game, and a
    // strip a million rows tall would be decoded whole (hundreds of megabytes) for one frame.
    if (w > (unsigned)largest || h > (unsigned)largest) return LargerThanAnyTexture(w, h);
    // At most 8 bytes a pixel, and a filter byte per row of each of the seven interlace passes.
    state.decoder.zlibsettings.max_output_size = (size_t)w * h * 8 + (size_t)h * 8 + 1024;
    e = lodepng::decode(px, w, h, state, file);
    if (e != 0) return lodepng_error_text(e);
    return "";
}

void VELKSys::GetPNG(int n, const char* path, unsigned int s) {
    if (n < 0 || n >= GameImageSlots) {
        printf("Image number out of bounds");
        fflush(stdout);
        return;
    }
    iFrames[n] = -1;
    std::vector<unsigned char> px;
    unsigned w = 0, h = 0;
    std::string refused = DecodePicture(path, s, px, w, h);
    if (!refused.empty()) {
        Debuglog("OMGERRORZ");
        ReportFileFailure("load", path, refused.c_str());
        return;
    }
    if (w <= s) LoadSingle(*this, n, px, w, h, s);
    else LoadSheet(*this, n, px, w, h, s);
    ReleaseClearPages(n);
    PixelsChanged(n);
}
