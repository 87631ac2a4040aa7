// The floor of the render benchmark: the render list drawn by plain OpenGL with no checks and no
// counters, as a small program of its own would draw its sprites: every picture a texture made
// once, one vertex array per run of one picture, one draw call per run. It computes the same
// vertices as the renderer, so its frames are the renderer's to the pixel. Reads the backend's
// render list and image slots; draws into the backend's window.
#include <cmath>
#include "backend/BackendState.h"
#include "bench/floor.h"

namespace {

struct Vert {
    float u, v, r, g, b, a, x, y;
};

std::vector<Vert> Run;
GLuint SlotTex[ImageSlots];
GLuint WhiteTex;
int RunPicture = -1;   // -2 the white block, n image slot n, -1 none

GLuint MakeTexture(const unsigned char* pixels, int side) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}

void Flush() {
    if (Run.empty()) return;
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vert), &Run[0].u);
    glColorPointer(4, GL_FLOAT, sizeof(Vert), &Run[0].r);
    glVertexPointer(2, GL_FLOAT, sizeof(Vert), &Run[0].x);
    glDrawArrays(GL_TRIANGLES, 0, (GLsizei)Run.size());
    Run.clear();
}

void Picture(int p) {
    if (p == RunPicture) return;
    Flush();
    RunPicture = p;
    if (p == -2) {
        if (!WhiteTex) WhiteTex = MakeTexture(WhiteBlock.data(), 8);
        glBindTexture(GL_TEXTURE_2D, WhiteTex);
        return;
    }
    if (!SlotTex[p]) SlotTex[p] = MakeTexture(Image[p].data(), iSize[p]);
    glBindTexture(GL_TEXTURE_2D, SlotTex[p]);
}

float Byte(double v) { return (float)(v <= 0 ? 0 : v >= 255 ? 255 : (int)v) / 255.0f; }

void Put(const double* c, bool b, double u, double v, double x, double y) {
    const double* k = c + (b ? 14 : 10);
    Run.push_back({(float)u, (float)v, Byte(k[1]), Byte(k[2]), Byte(k[3]), Byte(k[0]), (float)x, (float)y});
}

// Corners 0..3 as two triangles; 0 and 1 take colour A, 2 and 3 colour B.
void Quad(const double* c, const double* x, const double* y, const double* u, const double* v) {
    for (int k : {0, 1, 2, 0, 2, 3}) Put(c, k >= 2, u[k], v[k], x[k], y[k]);
}

// A box of half extents hw, hh about the command's centre, turned by its rotation.
void Box(const double* c, float hw, float hh, const double* u, const double* v) {
    float cs = 1, sn = 0;
    if (c[18] != 0) {
        cs = cosf((float)(c[18] * 0.017453));
        sn = sinf((float)(c[18] * 0.017453));
    }
    float dx[4] = {-hw, hw, hw, -hw}, dy[4] = {-hh, -hh, hh, hh};
    double x[4], y[4];
    for (int i = 0; i < 4; i++) {
        x[i] = c[1] + (c[18] != 0 ? dx[i] * cs - dy[i] * sn : dx[i]);
        y[i] = c[2] + (c[18] != 0 ? dx[i] * sn + dy[i] * cs : dy[i]);
    }
    Quad(c, x, y, u, v);
}

void Wedges(const double* c, double turn, bool striped) {
    float hw = (float)(c[3] * 0.5), hh = (float)(c[4] * 0.5);
    for (int i = 0; i < 36; i++) {
        float a0 = (float)((10 * i - turn) * 0.017453), a1 = (float)((10 * (i + 1) - turn) * 0.017453);
        bool rim = striped ? i % 2 == 0 : true;
        Put(c, striped && rim, 0, 0, c[1], c[2]);
        Put(c, rim, 1, 0, c[1] + sinf(a0) * hw, c[2] - cosf(a0) * hh);
        Put(c, rim, 1, 1, c[1] + sinf(a1) * hw, c[2] - cosf(a1) * hh);
    }
}

const double WholeU[4] = {0, 1, 1, 0}, WholeV[4] = {0, 0, 1, 1};

void Command(const double* c) {
    switch ((int)c[0]) {
    case KindRect:
        Picture(-2);
        Box(c, (float)(c[3] * 0.5), (float)(c[4] * 0.5), WholeU, WholeV);
        break;
    case KindQuad:
    case KindLine: {
        Picture(-2);
        double x[4] = {c[1], c[3], c[5], c[7]}, y[4] = {c[2], c[4], c[6], c[8]};
        Quad(c, x, y, WholeU, WholeV);
        break;
    }
    case KindOval: Picture(-2); Wedges(c, 0, false); break;
    case KindFan: Picture(-2); Wedges(c, c[18], true); break;
    case KindImage: {
        int n = (int)c[28], f = (int)c[29];
        Picture(n);
        double cell = iFramesWz[n], l = cell * (f % iFramesW[n]), t = cell * (f / iFramesW[n]);
        double u[4] = {l, l + cell, l + cell, l}, v[4] = {t + cell, t + cell, t, t};
        float s = ASys.iSizeScaled[n];
        Box(c, (float)(c[3] * s), (float)(c[4] * s), u, v);
        break;
    }
    case KindBlend:
        Flush();
        RunPicture = -1;
        if (c[1] == BlendAdd) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    default: break;
    }
}

}  // namespace

void FloorFrame(std::vector<unsigned char>* pixels) {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    glViewport(0, 0, w, h);
    const float* clear = &ASys.DrawSet[DsClearNow];
    glClearColor(clear[0] / 255.0f, clear[1] / 255.0f, clear[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glPushMatrix();
    float aspect = (float)w / (float)h;
    glScalef(2 / ASys.ViewWidth, -(2 / ASys.ViewWidth) * aspect, 1);
    RunPicture = -1;
    for (int i = 0; i < DrawToRT; i++) Command(&DrawR[i * DrawCommandSize]);
    Flush();
    glPopMatrix();
    // The floor leaves the default texture bound, as it found it, so it never draws into a
    // texture of the renderer's nor the renderer into one of its own.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (pixels) {
        pixels->resize((size_t)w * h * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels->data());
    }
    glfwSwapBuffers(window);
    glfwPollEvents();
}
