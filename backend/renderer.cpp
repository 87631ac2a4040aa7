// The renderer: publishes the build list as the render list and draws a frame from it with
// fixed-function OpenGL. Commands that share a picture form a batch whose vertices gather in one
// client array, drawn with one call when the batch closes; the pictures are the resident
// textures of textures.cpp. Relies on the window of window.cpp and the image slots of images.cpp;
// the frame ends with the event pump.
#include <cmath>
#include <cstring>
#include <vector>
#include "backend/BackendState.h"

double DrawR[RenderListMax * DrawCommandSize + 20];
int DrawToRT = 0;
int TexUse = -1;
int TriCount = 0;
int RenderMode = GL_NEAREST;
float OverscanScaleX = 1.0f, OverscanScaleY = 1.0f;

// How much the overscan shrinks the picture on each axis, as the factor that undoes it (the
// pointer mapping reads these). A shrink that would leave no picture keeps the factor at 1.
void SetOverscanScale(float overscan, float aspect) {
    float x = 1 - overscan / 2, y = 1 - (overscan / 2) * aspect;
    OverscanScaleX = x > 0 ? 1 / x : 1.0f;
    OverscanScaleY = y > 0 ? 1 / y : 1.0f;
}

static const double DegToRad = 0.017453;
static const int BatchLimit = 50000;     // primitives before a batch is closed and reopened

// ---- Vertex output ----

// One vertex of the open batch, as OpenGL reads it from the client array.
struct BatchVertex {
    GLfloat u, v;
    GLfloat rgba[4];
    GLfloat x, y;
};

// The open batch's vertices. It keeps its room from frame to frame, so a frame allocates
// nothing once the largest batch has been seen.
static std::vector<BatchVertex> Batch;

// Draws the open batch's triangles with one call and empties it.
static void CloseBatch() {
    if (Batch.empty()) return;
    const BatchVertex* b = Batch.data();
    glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), &b->u);
    glColorPointer(4, GL_FLOAT, sizeof(BatchVertex), b->rgba);
    glVertexPointer(2, GL_FLOAT, sizeof(BatchVertex), &b->x);
    glDrawArrays(GL_TRIANGLES, 0, (GLsizei)Batch.size());
    Batch.clear();
}

// A colour channel of a command, truncated to a byte (out-of-range values are held at the ends)
// and given to OpenGL as the fraction of full intensity it stands for.
static GLfloat Channel(double v) {
    int b = !(v > 0) ? 0 : v >= 255 ? 255 : (int)v;
    return (GLfloat)b / 255.0f;
}

struct Corner {
    double x, y;
};

static void Vertex(double u, double v, const double* c, bool colourB, Corner p) {
    const double* k = &c[colourB ? CmdAlphaB : CmdAlphaA];   // alpha, red, green, blue
    Batch.push_back({(GLfloat)u, (GLfloat)v, {Channel(k[1]), Channel(k[2]), Channel(k[3]), Channel(k[0])},
                     (GLfloat)p.x, (GLfloat)p.y});
}

// The four corners c1..c4 of a centred box of half extents hw, hh, turned by the command's
// rotation (degrees, positive clockwise on screen).
static void BoxCorners(const double* c, float hw, float hh, Corner out[4]) {
    const float dx[4] = {-hw, hw, hw, -hw};
    const float dy[4] = {-hh, -hh, hh, hh};
    float cs = 1.0f, sn = 0.0f;
    bool turned = c[CmdRotation] != 0;
    if (turned) {
        float a = (float)(c[CmdRotation] * DegToRad);
        cs = cosf(a);
        sn = sinf(a);
    }
    for (int i = 0; i < 4; i++) {
        float ox = turned ? dx[i] * cs - dy[i] * sn : dx[i];
        float oy = turned ? dx[i] * sn + dy[i] * cs : dy[i];
        out[i] = {c[CmdX] + ox, c[CmdY] + oy};
    }
}

// The four free corners p1..p4 of a quad command.
static void FreeCorners(const double* c, Corner out[4]) {
    out[0] = {c[CmdX1], c[CmdY1]};
    out[1] = {c[CmdX2], c[CmdY2]};
    out[2] = {c[CmdX3], c[CmdY3]};
    out[3] = {c[CmdX4], c[CmdY4]};
}

// A texture coordinate for each of a quad's four corners.
struct TexCorners {
    double u[4], v[4];
};

static const TexCorners WholeTexture = {{0, 1, 1, 0}, {0, 0, 1, 1}};

// Two triangles over four corners in order, (p0, p1, p2) and (p0, p2, p3): the first two corners
// take colour A and the last two colour B.
static void TwoTriangles(const double* c, const Corner* p, const TexCorners& t) {
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order) Vertex(t.u[k], t.v[k], c, k >= 2, p[k]);
    TriCount++;
}

// ---- Texture switching ----

// Keeps the open batch when it already draws picture `key` and has room; otherwise closes it,
// binds the picture with the frame's filter and opens a new batch.
static void UseTexture(int tex, double key) {
    if (TexUse != -1 && (double)TexUse == key && TriCount <= BatchLimit) return;
    CloseBatch();
    TexUse = tex;
    BindPicture(tex);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)RenderMode);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLfloat)RenderMode);
    TextureSwitches++;
    TriCount = 0;
}

static void UseWhiteBlock() { UseTexture(TexWhiteBlock, TexWhiteBlock); }

// ---- Untextured kinds ----

void VELKSys::RenderRect(int base) {
    const double* c = &DrawR[base];
    UseWhiteBlock();
    Corner p[4];
    BoxCorners(c, (float)(c[CmdW] * 0.5), (float)(c[CmdH] * 0.5), p);
    TwoTriangles(c, p, WholeTexture);
    PolyCount += 2;
}

void VELKSys::RenderQuad(int base) {
    const double* c = &DrawR[base];
    UseWhiteBlock();
    Corner p[4];
    FreeCorners(c, p);
    TwoTriangles(c, p, WholeTexture);
    PolyCount += 2;
}

void VELKSys::RenderLine(int base) { RenderQuad(base); }

void VELKSys::RenderTri(int base) {
    const double* c = &DrawR[base];
    UseWhiteBlock();
    Vertex(0, 0, c, true, {c[CmdX1], c[CmdY1]});
    Vertex(1, 0, c, false, {c[CmdX2], c[CmdY2]});
    Vertex(1, 1, c, false, {c[CmdX3], c[CmdY3]});
    TriCount++;
    PolyCount += 2;
}

// 36 wedges of 10 degrees around the centre; `turn` shifts the angles (the fan's rotation) and
// `striped` gives each wedge one colour, B on even wedges and A on odd ones.
static void Wedges(VELKSys& sys, const double* c, double turn, bool striped) {
    UseWhiteBlock();
    float hw = (float)(c[CmdW] * 0.5), hh = (float)(c[CmdH] * 0.5);
    for (int i = 0; i < 36; i++) {
        float a0 = (float)((10 * i - turn) * DegToRad);
        float a1 = (float)((10 * (i + 1) - turn) * DegToRad);
        Corner r0 = {c[CmdX] + sinf(a0) * hw, c[CmdY] - cosf(a0) * hh};
        Corner r1 = {c[CmdX] + sinf(a1) * hw, c[CmdY] - cosf(a1) * hh};
        bool rimB = striped ? i % 2 == 0 : true;
        bool hubB = striped ? rimB : false;
        Vertex(0, 0, c, hubB, {c[CmdX], c[CmdY]});
        Vertex(1, 0, c, rimB, r0);
        Vertex(1, 1, c, rimB, r1);
        TriCount++;
        sys.PolyCount++;
    }
}

void VELKSys::RenderOval(int base) { Wedges(*this, &DrawR[base], 0, false); }

void VELKSys::RenderFan(int base) { Wedges(*this, &DrawR[base], DrawR[base + CmdRotation], true); }

// ---- Image kinds ----

// The slot an image command may draw, or -1: the number must name a filled slot whose pixels
// hold the whole square the renderer uploads. A blurred command has the slot's blurred copy
// brought up to date here.
static int DrawableSlot(const VELKSys& sys, double s, bool screenAllowed, bool blur) {
    if (!(s >= 0)) return -1;
    if (s > GameImageSlots - 1 && !(screenAllowed && s == GrabSlot)) return -1;
    int n = (int)s;
    if (sys.iFrames[n] < 0 || iSize[n] <= 0 || iFramesW[n] <= 0) return -1;
    size_t need = (size_t)iSize[n] * iSize[n] * 4;
    if (Image[n].size() < need) return -1;
    if (blur && BlurredCopy(n).size() < need) return -1;
    return n;
}

// A frame number outside the slot's frames draws frame 0, and the render list keeps the 0.
static int CheckedFrame(const VELKSys& sys, double* c, int n) {
    if (!(c[CmdFrame] >= 0) || c[CmdFrame] > sys.iFrames[n] - 1) c[CmdFrame] = 0;
    return (int)c[CmdFrame];
}

// The texture coordinates of frame f's cell at the four corners of a quad. `upright` gives the
// centred image's order, whose first corner is the lower left on screen; otherwise the first
// corner takes the cell's top left, as on free corners.
static TexCorners FrameCell(int n, int f, bool upright) {
    double size = iFramesWz[n];
    double left = size * (f % iFramesW[n]), top = size * (f / iFramesW[n]);
    double right = left + size, bottom = top + size;
    if (upright) return {{left, right, right, left}, {bottom, bottom, top, top}};
    return {{left, right, right, left}, {top, top, bottom, bottom}};
}

static void CentredImage(VELKSys& sys, int base, bool blur) {
    double* c = &DrawR[base];
    int n = DrawableSlot(sys, c[CmdImage], true, blur);
    if (n < 0) return;
    int f = CheckedFrame(sys, c, n);
    int tex = blur ? n + TexBlurOffset : n;
    double key = blur ? c[CmdImage] + TexBlurOffset : c[CmdImage];
    UseTexture(tex, key);
    Corner p[4];
    BoxCorners(c, (float)(c[CmdW] * sys.iSizeScaled[n]), (float)(c[CmdH] * sys.iSizeScaled[n]), p);
    TwoTriangles(c, p, FrameCell(n, f, true));
    sys.PolyCount += 2;
}

void VELKSys::RenderImage(int base) { CentredImage(*this, base, false); }

void VELKSys::RenderImageBlur(int base) { CentredImage(*this, base, true); }

void VELKSys::RenderQuadImage(int base) {
    double* c = &DrawR[base];
    int n = DrawableSlot(*this, c[CmdImage], false, false);
    if (n < 0) return;
    int f = CheckedFrame(*this, c, n);
    UseTexture(n, c[CmdImage]);
    Corner p[4];
    FreeCorners(c, p);
    TwoTriangles(c, p, FrameCell(n, f, false));
    PolyCount += 2;
}

// ---- Publishing and the frame ----

void VELKSys::RenderBuffer() {
    // The build list never holds more than its room; a count past it is not trusted.
    int count = DrawTo;
    if (count < 0) count = 0;
    if (count > DrawListMax) count = DrawListMax;
    DrawToRT = count;
    memcpy(DrawR, Draw, sizeof(double) * DrawCommandSize * count);
}

// Moves the clear colour a share of the way to its target; a gap under 2 closes at once.
// A divisor below 1 would overshoot for ever, so it counts as 1: jump straight there.
static void EaseClearColour(float* set) {
    float divisor = set[DsClearEase];
    if (!(divisor >= 1)) divisor = 1;
    for (int i = 0; i < 3; i++) {
        float& now = set[DsClearNow + i];
        float target = set[DsClearTarget + i];
        now = now - (now - target) / divisor;
        if (fabsf(now - target) < 2) now = target;
    }
}

static void SetBlend(double mode) {
    if (mode == BlendAlpha) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    else if (mode == BlendAdd) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else if (mode == BlendInvert) glBlendFunc(GL_ONE_MINUS_SRC_COLOR, GL_ONE);
}

void VELKSys::RenderSys(float overscan) {
    if (!window) return;
    RenderMode = DrawSet[DsSmooth] == 1.0f ? GL_LINEAR : GL_NEAREST;
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    CanvasWidth = w;
    CanvasHeight = h;
    // A minimised window has no pixels to draw into: skip the frame, keep the events flowing.
    if (w <= 0 || h <= 0) {
        glfwPollEvents();
        return;
    }
    Aspect = (float)w / (float)h;
    glViewport(0, 0, w, h);
    bool wire = Wireframe == 1;
    glPolygonMode(GL_FRONT_AND_BACK, wire ? GL_LINE : GL_FILL);

    EaseClearColour(DrawSet);
    const float* clear = &DrawSet[DsClearNow];
    glClearColor(clear[0] / 255.0f, clear[1] / 255.0f, clear[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    SetBlend(BlendAlpha);
    glEnable(GL_BLEND);
    if (wire) glDisable(GL_TEXTURE_2D);
    else glEnable(GL_TEXTURE_2D);

    // Canvas units about the window centre, y downward; the overscan pulls every edge in by
    // the same number of pixels.
    glPushMatrix();
    glScalef((2 - overscan) / ViewWidth, -((2 - Aspect * overscan) / ViewWidth) * Aspect, 1);
    SetOverscanScale(overscan, Aspect);

    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    TexUse = -1;
    TriCount = 0;
    PolyCount = 0;
    Batch.clear();
    for (int i = 0; i < DrawToRT; i++) {
        int base = i * DrawCommandSize;
        double kind = DrawR[base + CmdKind];
        if (!(kind > -1 && kind < KindBlend + 1)) continue;
        switch ((int)kind) {
        case KindRect: RenderRect(base); break;
        case KindQuad: RenderQuad(base); break;
        case KindOval: RenderOval(base); break;
        case KindLine: RenderLine(base); break;
        case KindFan: RenderFan(base); break;
        case KindTri: RenderTri(base); break;
        case KindImage: RenderImage(base); break;
        case KindQuadImage: RenderQuadImage(base); break;
        case KindImageBlur: RenderImageBlur(base); break;
        case KindBlend:
            CloseBatch();
            TexUse = -1;
            SetBlend(DrawR[base + CmdBlendMode]);
            break;
        default: break;
        }
    }
    CloseBatch();
    glPopMatrix();

    // The screenshot reads the frame just drawn, before the swap leaves the back buffer undefined.
    if (Button[PlayKeyF10] == 1) Screenshot();
    glfwSwapInterval(1);
    glfwSwapBuffers(window);
    glfwPollEvents();
}
