// Render benchmark: fills the build list with fixed scenes, publishes it and renders it in a real
// window frame after frame, each frame of the renderer followed by one of the floor (floor.cpp:
// the same list drawn by plain OpenGL), and prints the median and 95th-percentile milliseconds
// per frame of both, their ratio, the batches and texture uploads of one frame, and whether the
// two pictures are the same. Uses the backend object alone, no game.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#include <lodepng.h>
#include "backend/BackendState.h"
#include "bench/floor.h"

// The backend object: the benchmark needs neither the core nor the game.
VELKSys ASys;

static const int SheetA = 10, SheetB = 11, FontSheet = 12, Backdrop = 13;

// A sheet of cols x rows frames of side s, each frame a disc in its own colour.
static void MakeSheet(int slot, int cols, int rows, int s, unsigned char tint) {
    std::vector<unsigned char> px((size_t)cols * s * rows * s * 4, 0);
    int w = cols * s;
    for (int y = 0; y < rows * s; y++)
        for (int x = 0; x < w; x++) {
            int f = (y / s) * cols + x / s, dx = x % s - s / 2, dy = y % s - s / 2;
            if (dx * dx + dy * dy > s * s / 4) continue;
            unsigned char* p = &px[((size_t)y * w + x) * 4];
            p[0] = (unsigned char)(40 * f);
            p[1] = tint;
            p[2] = (unsigned char)(255 - 30 * f);
            p[3] = 255;
        }
    const char* path = "render_bench_sheet.png";
    lodepng::encode(path, px, (unsigned)w, (unsigned)(rows * s));
    ASys.GetPNG(slot, path, (unsigned)s);
    remove(path);
}

// ---- Commands ----

static double* Add(double kind) {
    if (ASys.DrawTo >= DrawListMax) return nullptr;
    double* c = &ASys.Draw[ASys.DrawTo * DrawCommandSize];
    ASys.DrawTo++;
    memset(c, 0, sizeof(double) * DrawCommandSize);
    c[0] = kind;
    for (int i = 10; i < 18; i++) c[i] = 255;
    return c;
}

static void AddImage(int slot, int frame, double x, double y, double size, double rot) {
    double* c = Add(KindImage);
    if (!c) return;
    c[1] = x;
    c[2] = y;
    c[3] = 400 * size;
    c[4] = -400 * size;
    c[18] = rot;
    c[28] = slot;
    c[29] = frame;
}

static void Shape(double kind, double x, double y, double w, double h, int i) {
    double* c = Add(kind);
    if (!c) return;
    c[1] = x;
    c[2] = y;
    c[3] = w;
    c[4] = -h;
    c[11] = (i * 37) % 256;
    c[12] = (i * 91) % 256;
    c[13] = (i * 13) % 256;
    c[18] = i % 360;
    if (kind == KindQuad) {   // a thin band from (x, y) to (x + w, y + h)
        double k[8] = {x, y, x + w, y + h, x + w, y + h + 2, x, y + 2};
        memcpy(&c[1], k, sizeof k);
    }
}

static void Blend(double mode) {
    double* c = Add(KindBlend);
    if (c) c[1] = mode;
}

// Spread over the 800 x 600 canvas about its centre.
static double Px(int i) { return (i * 7919) % 780 - 390; }
static double Py(int i) { return (i * 104729) % 580 - 290; }

// ---- Scenes ----

static void SceneOneSheet() {
    for (int i = 0; i < DrawListMax; i++) AddImage(SheetA, i % 8, Px(i), Py(i), 0.5, 0);
}

static void SceneAlternating() {
    for (int i = 0; i < DrawListMax; i++) AddImage(i % 2 ? SheetB : SheetA, i % 8, Px(i), Py(i), 0.5, 0);
}

static void SceneShapes() {
    const double kinds[4] = {KindRect, KindOval, KindFan, KindQuad};
    for (int i = 0; i < DrawListMax; i++) Shape(kinds[i % 4], Px(i), Py(i), 12, 10, i);
}

// A play screen: the backdrop, the cave's tiles, the player and friends, particles added on,
// a line of score text, a few shapes for the hud.
static void SceneGame() {
    AddImage(Backdrop, 0, 0, 0, 1024.0 / 800, 0);
    for (int i = 0; i < 1200; i++) AddImage(SheetA, i % 8, (i % 40) * 20 - 390, (i / 40) * 20 - 290, 0.5, 0);
    for (int i = 0; i < 20; i++) AddImage(SheetB, i % 8, Px(i), Py(i), 1, i * 18);
    Blend(BlendAdd);
    for (int i = 0; i < 300; i++) Shape(KindRect, Px(i + 5000), Py(i + 5000), 4, 4, i);
    Blend(BlendAlpha);
    for (int i = 0; i < 420; i++) AddImage(FontSheet, i % 64, (i % 60) * 12 - 360, (i / 60) * 16 - 280, 0.25, 0);
    for (int i = 0; i < 40; i++) Shape(i % 2 ? KindOval : KindRect, Px(i + 9000), Py(i + 9000), 30, 20, i);
}

struct Scene {
    const char* name;
    void (*build)();
    int frames;
};

static double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    size_t i = (size_t)std::ceil(q * v.size()) - 1;
    return v[std::min(i, v.size() - 1)];
}

template <class F> static double Milliseconds(F draw) {
    auto t0 = std::chrono::steady_clock::now();
    draw();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// One frame of the renderer and one of the floor, both read back: are they the same picture?
static bool SamePicture() {
    const char* shot = "render_bench_frame.png";
    snprintf(ASys.ScreenshotName, sizeof ASys.ScreenshotName, "%s", shot);
    ASys.Button[PlayKeyF10] = 1;
    ASys.RenderSys(0);
    ASys.Button[PlayKeyF10] = 0;
    remove(shot);
    std::vector<unsigned char> floor;
    FloorFrame(&floor);
    return floor == Image[FramebufferSlot];
}

int main() {
    ASys.SysInit("Render benchmark");
    if (!ASys.HasWindow()) {
        fprintf(stderr, "No window: run under an X server\n");
        return 1;
    }
    MakeSheet(SheetA, 4, 2, 32, 200);
    MakeSheet(SheetB, 4, 2, 32, 60);
    MakeSheet(FontSheet, 16, 4, 32, 255);
    ASys.Buffer_Create(Backdrop, 1024);
    for (int i = 0; i < 32 * 32; i++) ASys.Buffer_Tile(Backdrop, SheetA, (i % 32) * 32, (i / 32) * 32, i % 8);

    Scene scenes[] = {
        {"(a) 16,666 images of one sheet", SceneOneSheet, 100},
        {"(b) 16,666 images, two sheets alternating", SceneAlternating, 100},
        {"(c) 16,666 shapes: rects, ovals, fans, lines", SceneShapes, 100},
        {"(d) game frame, ~2,000 commands", SceneGame, 300},
    };
    const char* renderer = (const char*)glGetString(GL_RENDERER);
    printf("Renderer: %s, framebuffer %dx%d\n", renderer ? renderer : "?", ASys.CanvasWidth,
           ASys.CanvasHeight);
    printf("%-44s %6s %9s %8s %9s %8s %6s %8s %7s %5s\n", "scene (ms per frame)", "frames", "ours", "p95",
           "floor", "p95", "ratio", "batches", "uploads", "same");
    for (auto& s : scenes) {
        ASys.DrawTo = 0;
        s.build();
        ASys.RenderBuffer();
        ASys.DrawTo = 0;
        bool same = SamePicture();   // also the first frame of each, outside the timing
        std::vector<double> ours, floor;
        int switches = 0, uploads = 0;
        for (int f = 0; f < s.frames; f++) {
            int switched = TextureSwitches, uploaded = TextureUploads;
            ours.push_back(Milliseconds([] { ASys.RenderSys(0); }));
            switches = TextureSwitches - switched;
            uploads += TextureUploads - uploaded;
            floor.push_back(Milliseconds([] { FloorFrame(nullptr); }));
        }
        double mo = Percentile(ours, 0.5), mf = Percentile(floor, 0.5);
        printf("%-44s %6d %9.2f %8.2f %9.2f %8.2f %6.2f %8d %7d %5s\n", s.name, s.frames, mo,
               Percentile(ours, 0.95), mf, Percentile(floor, 0.95), mo / mf, switches, uploads,
               same ? "yes" : "NO");
        fflush(stdout);
    }
    ASys.Close();
    return 0;
}
