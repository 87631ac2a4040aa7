// Reading the window's pixels back: the screenshot saved as a PNG file, the screen grab into
// image slot 102 as a drawable square texture, and PNG saving of any slot with lodepng, whose
// failures (a full disk too) are logged. Slots 100 and 101 are the scratch arrays; the renderer
// calls the screenshot before its swap.
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <lodepng.h>
#include "backend/BackendState.h"

static const int GrabSideMax = 4096;   // framebuffers up to 4096 pixels on their longer side
static const unsigned FileWriteError = 79;   // lodepng's number for a file it cannot write

// The framebuffer's w x h pixels into its slot, rows bottom first as OpenGL gives them.
static void ReadFramebuffer(int w, int h) {
    Image[FramebufferSlot].resize((size_t)w * h * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, Image[FramebufferSlot].data());
    PixelsChanged(FramebufferSlot);
}

// Pixel (x, y) of the raw copy, counted from the top row.
static const unsigned char* RawPixel(int x, int y, int w, int h) {
    return &Image[FramebufferSlot][((size_t)(h - 1 - y) * w + x) * 4];
}

void VELKSys::Screenshot() {
    int w = CanvasWidth, h = CanvasHeight;
    if (!window || w <= 0 || h <= 0) return;
    ReadFramebuffer(w, h);
    Image[ScreenshotSlot].resize((size_t)w * h * 4);
    // Upright and opaque: blending leaves its own alphas in the framebuffer.
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const unsigned char* p = RawPixel(x, y, w, h);
            unsigned char* q = &Image[ScreenshotSlot][((size_t)y * w + x) * 4];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            q[3] = 255;
        }
    }
    PixelsChanged(ScreenshotSlot);
    SavePNG(ScreenshotName, ScreenshotSlot, (unsigned)w, (unsigned)h);
}

void VELKSys::GrabBuffer() {
    int w = CanvasWidth, h = CanvasHeight;
    int m = w > h ? w : h;
    // A screen longer than the largest texture we make would not fit: the last grab stays.
    if (!window || w <= 0 || h <= 0 || m > GrabSideMax) return;
    int side = 64;
    while (side < m) side *= 2;
    iFrames[GrabSlot] = 1;
    Image[GrabSlot].resize((size_t)side * side * 4);
    iFramesW[GrabSlot] = side;
    iFramesWz[GrabSlot] = 1.0f;
    iSize[GrabSlot] = side;
    iSizeScaled[GrabSlot] = (float)side / (float)w;
    ReadFramebuffer(w, h);
    int ox = side / 2 - w / 2, oy = side / 2 - h / 2;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const unsigned char* p = RawPixel(x, y, w, h);
            unsigned char* q = &Image[GrabSlot][((size_t)(oy + y) * side + ox + x) * 4];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            q[3] = 255;
        }
    }
    PixelsChanged(GrabSlot);
}

// Writes the encoded picture; on any failure (a full disk shows only at the flush or the close)
// gives the reason and leaves no truncated picture behind.
static const char* WritePicture(const char* path, const std::vector<unsigned char>& png) {
    FILE* f = fopen(path, "wbe");
    if (!f) return strerror(errno);
    bool written = fwrite(png.data(), 1, png.size(), f) == png.size() && fflush(f) == 0;
    int err = errno;
    if (fclose(f) != 0 && written) {
        written = false;
        err = errno;
    }
    if (written) return nullptr;
    struct stat st;
    if (lstat(path, &st) == 0 && S_ISREG(st.st_mode)) remove(path);
    return strerror(err);
}

void VELKSys::SavePNG(const char* path, int n, unsigned int w, unsigned int h) {
    if (!path) path = "";
    Debuglog(fstrSys("Saving Image - %ix%i  ~ %s", (int)w, (int)h, path));
    // The encoder is handed the array itself, so it refuses one smaller than w x h pixels
    // (its error 84) instead of reading past it; a slot that does not exist holds nothing.
    static const std::vector<unsigned char> NoPixels;
    const std::vector<unsigned char>& pixels = n >= 0 && n < ImageSlots ? Image[n] : NoPixels;
    std::vector<unsigned char> png;
    unsigned e = lodepng::encode(png, pixels, w, h, LCT_RGBA, 8);
    const char* reason = e != 0 ? lodepng_error_text(e) : WritePicture(path, png);
    if (!reason) return;
    // A file that cannot be written carries the encoder's own number for that, 79.
    if (e == 0) e = FileWriteError;
    Debuglog(fstrSys("The image save didn't work.  All the images are unsaved!! %i", (int)e));
    ReportFileFailure("save", path, reason);
}
