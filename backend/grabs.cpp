// Reading the window's pixels back: the screenshot saved as a PNG file, the screen grab into
// image slot 102 as a drawable square texture, and PNG saving of any slot with lodepng.
// Slots 100 and 101 are the scratch arrays; the renderer calls the screenshot before its swap.
#include <lodepng.h>
#include "backend/BackendState.h"

static const int GrabSlot = 102;
static const int ShotSlot = 100;
static const int RawSlot = 101;
static const int GrabSideMax = 4096;   // framebuffers up to 4096 pixels on their longer side

// The framebuffer's w x h pixels into slot 101, rows bottom first as OpenGL gives them.
static void ReadFramebuffer(int w, int h) {
    Image[RawSlot].resize((size_t)w * h * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, Image[RawSlot].data());
}

// Pixel (x, y) of the raw copy, counted from the top row.
static const unsigned char* RawPixel(int x, int y, int w, int h) {
    return &Image[RawSlot][((size_t)(h - 1 - y) * w + x) * 4];
}

void VELKSys::Screenshot() {
    int w = CanvasWidth, h = CanvasHeight;
    if (!window || w <= 0 || h <= 0) return;
    ReadFramebuffer(w, h);
    Image[ShotSlot].resize((size_t)w * h * 4);
    // Upright and opaque: blending leaves its own alphas in the framebuffer.
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const unsigned char* p = RawPixel(x, y, w, h);
            unsigned char* q = &Image[ShotSlot][((size_t)y * w + x) * 4];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            q[3] = 255;
        }
    }
    SavePNG(ScreenshotName, ShotSlot, (unsigned)w, (unsigned)h);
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
    MakeBlur(GrabSlot);
}

void VELKSys::SavePNG(const char* path, int n, unsigned int w, unsigned int h) {
    if (!path) path = "";
    Debuglog(fstrSys("Saving Image - %ix%i  ~ %s", (int)w, (int)h, path));
    // The encoder is handed the array itself, so it refuses one smaller than w x h pixels
    // (its error 84) instead of reading past it; a slot that does not exist holds nothing.
    static const std::vector<unsigned char> NoPixels;
    const std::vector<unsigned char>& pixels = n >= 0 && n < ImageSlots ? Image[n] : NoPixels;
    unsigned e = lodepng::encode(path, pixels, w, h, LCT_RGBA, 8);
    if (e != 0) Debuglog(fstrSys("The image save didn't work.  All the images are unsaved!! %i", (int)e));
}
