// Shared pieces of the renderer and image tests: small PNG fixtures written with lodepng, draw
// commands written straight into the build list, and a frame rendered and read back through the
// screenshot path (which reads the back buffer before the swap).
#pragma once

#include <sys/stat.h>
#include <cstring>
#include <string>
#include <vector>
#include <lodepng.h>
#include "backend/BackendState.h"

struct RGBA {
    unsigned char r, g, b, a;
};

// A w x h picture of one colour, with a setter for single pixels.
struct Picture {
    unsigned w, h;
    std::vector<unsigned char> px;
    Picture(unsigned w_, unsigned h_, RGBA fill) : w(w_), h(h_), px((size_t)w_ * h_ * 4) {
        for (unsigned y = 0; y < h; y++)
            for (unsigned x = 0; x < w; x++) Set(x, y, fill);
    }
    void Set(unsigned x, unsigned y, RGBA c) {
        unsigned char* p = &px[((size_t)y * w + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    void Save(const std::string& path) const { lodepng::encode(path, px, w, h); }
};

inline void MakeDirs(const std::string& path) {
    for (size_t i = 1; i < path.size(); i++)
        if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
}

// Pixel (x, y) of an RGBA array with rows top first.
inline RGBA PixelOf(const std::vector<unsigned char>& px, int side, int x, int y) {
    const unsigned char* p = &px[((size_t)y * side + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The colours the tests paint and look for.
inline constexpr RGBA Clear = {0, 0, 0, 0};
inline constexpr RGBA Black = {0, 0, 0, 255};
inline constexpr RGBA White = {255, 255, 255, 255};
inline constexpr RGBA Red = {255, 0, 0, 255};
inline constexpr RGBA Green = {0, 255, 0, 255};
inline constexpr RGBA Blue = {0, 0, 255, 255};
inline constexpr RGBA Yellow = {255, 255, 0, 255};

inline bool Same(RGBA a, RGBA b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

inline bool Near(RGBA got, RGBA want, int tol) {
    return abs(got.r - want.r) <= tol && abs(got.g - want.g) <= tol && abs(got.b - want.b) <= tol;
}

// ---- Draw commands written straight into the build list ----

// Appends a command of the given kind with both colours opaque white and no rotation.
inline double* AddCommand(double kind) {
    double* c = &ASys.Draw[ASys.DrawTo * DrawCommandSize];
    ASys.DrawTo++;
    memset(c, 0, sizeof(double) * DrawCommandSize);
    c[CmdKind] = kind;
    for (int i = CmdAlphaA; i <= CmdBlueB; i++) c[i] = 255;
    return c;
}

inline void ColourA(double* c, RGBA k) {
    c[CmdAlphaA] = k.a;
    c[CmdRedA] = k.r;
    c[CmdGreenA] = k.g;
    c[CmdBlueA] = k.b;
}

inline void ColourB(double* c, RGBA k) {
    c[CmdAlphaB] = k.a;
    c[CmdRedB] = k.r;
    c[CmdGreenB] = k.g;
    c[CmdBlueB] = k.b;
}

inline double* AddRect(double x, double y, double w, double h, RGBA a, RGBA b) {
    double* c = AddCommand(KindRect);
    c[CmdX] = x;
    c[CmdY] = y;
    c[CmdW] = w;
    c[CmdH] = h;
    ColourA(c, a);
    ColourB(c, b);
    return c;
}

// An image command at size 1 (size factor 400 on an 800-unit canvas).
inline double* AddImage(double kind, double slot, int frame, double x, double y) {
    double* c = AddCommand(kind);
    c[CmdX] = x;
    c[CmdY] = y;
    c[CmdW] = 400;
    c[CmdH] = -400;
    c[CmdImage] = slot;
    c[CmdFrame] = frame;
    return c;
}

inline void AddBlend(double mode) {
    double* c = &ASys.Draw[ASys.DrawTo * DrawCommandSize];
    ASys.DrawTo++;
    c[CmdKind] = KindBlend;
    c[CmdBlendMode] = mode;
}

// Clear colour now and target, with a divisor that jumps at once.
inline void SetClear(float r, float g, float b) {
    float set[7] = {r, g, b, r, g, b, 1};   // now, target, divisor
    memcpy(&ASys.DrawSet[DsClearNow], set, sizeof set);
}

// The state every renderer test starts from: an 800-unit canvas, an empty build list, nearest
// filtering, no wireframe and a black clear colour that needs no easing.
inline void FreshFrameState() {
    ASys.ViewWidth = 800;
    ASys.DrawTo = 0;
    ASys.DrawSet[DsSmooth] = 0;
    Wireframe = 0;
    SetClear(0, 0, 0);
}

// ---- Frames ----

// Publishes the build list and renders it with F10 held, so the frame lands in slot 100 (and in
// the file `shot`) before the swap. Returns the picture, upright, CanvasWidth x CanvasHeight.
inline const std::vector<unsigned char>& RenderAndRead(float overscan = 0,
                                                       const char* shot = "frame.png") {
    ASys.RenderBuffer();
    ASys.DrawTo = 0;
    snprintf(ASys.ScreenshotName, sizeof ASys.ScreenshotName, "%s", shot);
    ASys.Button[PlayKeyF10] = 1;
    ASys.RenderSys(overscan);
    ASys.Button[PlayKeyF10] = 0;
    return Image[100];
}

// Pixel of the last rendered frame at canvas position (x, y), measured from the window centre
// with one canvas unit per pixel (an 800-pixel-wide window).
inline RGBA FramePixel(double x, double y) {
    int px = ASys.CanvasWidth / 2 + (int)x, py = ASys.CanvasHeight / 2 + (int)y;
    return PixelOf(Image[100], ASys.CanvasWidth, px, py);
}
