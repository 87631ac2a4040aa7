// The drawing API: the drawing state kept in the backend's DrawSet (size, rotation, line
// thickness, the two colours, clear colour, smoothing) and the draw calls. Each draw call appends
// one command to the build list with a copy of that state; positions are stored relative to the
// canvas centre (rw2, rh2) and sizes through ViewScale, as the renderer expects them.
#include <cmath>
#include "core/VELKCore.h"
#include "core/CoreState.h"

// ---- The build list ----

constexpr int GeometrySlots = CmdY4 - CmdX1 + 1;

// Copies the drawing state's first entries into the state slots of the command at base.
static void Getdef(int base) {
    for (int i = 0; i < DsCopied; i++) ASys.Draw[base + CmdState + i] = ASys.DrawSet[i];
}

// The one way a command enters the build list: kind, n geometry slots, image and frame for the
// image kinds, then the state copy (a blend command carries none). A full list drops the command
// rather than write past its end; the result says whether it went in.
static bool Append(int kind, const double* geometry, int n, int img = 0, int frame = 0) {
    if (ASys.DrawTo < 0 || ASys.DrawTo >= DrawListMax) return false;
    int base = ASys.DrawTo * DrawCommandSize;
    double* c = &ASys.Draw[base];
    c[CmdKind] = kind;
    for (int i = 0; i < n && i < GeometrySlots; i++) c[CmdX1 + i] = geometry[i];
    if (kind != KindBlend) {
        if (kind == KindImage || kind == KindQuadImage || kind == KindImageBlur) {
            c[CmdImage] = img;
            c[CmdFrame] = frame;
        }
        Getdef(base);
    }
    ASys.DrawTo++;
    return true;
}

// The set sizes as multipliers of the extents callers give (the vertical one normally negative).
static float SizeX() { return ASys.DrawSet[DsSizeX] * ViewScale; }
static float SizeY() { return ASys.DrawSet[DsSizeY] * ViewScale; }

// ---- Colours ----

// A colour channel 0..255; a NaN counts as 0 so no garbage reaches the renderer.
static float Channel(float v) {
    if (!(v > 0)) return 0;
    return v > 255 ? 255 : v;
}

static const float Palette[10][3] = {
    {0, 0, 0}, {255, 0, 0}, {255, 128, 0}, {255, 255, 0}, {0, 255, 0},
    {0, 255, 255}, {0, 0, 255}, {180, 0, 255}, {255, 0, 180}, {255, 255, 255}};

// ---- State calls ----

void VELKCore::ResetDraw() {
    SetSize(1);
    for (int i = DsAlphaA; i <= DsBlueB; i++) ASys.DrawSet[i] = 255;
    ASys.DrawSet[DsRotation] = 0;
    ASys.DrawSet[DsHalfThick] = 0.5f;
}

void VELKCore::SetSize(float s) { SetSize(s, s); }

void VELKCore::SetSize(float sx, float sy) {
    ASys.DrawSet[DsSizeX] = sx / ViewScale;
    ASys.DrawSet[DsSizeY] = -sy / ViewScale;
}

void VELKCore::SetRot(float deg) { ASys.DrawSet[DsRotation] = deg; }

void VELKCore::SetLineThickness(float t) {
    if (!(t >= 0.05f)) t = 0.05f;
    ASys.DrawSet[DsHalfThick] = t * 0.5f;
}
void VELKCore::Width(float t) { SetLineThickness(t); }
void VELKCore::Thick(float t) { SetLineThickness(t); }
void VELKCore::SetLineWidth(float t) { SetLineThickness(t); }
void VELKCore::SetLineThick(float t) { SetLineThickness(t); }

void VELKCore::SetCol(float r, float g, float b) {
    ASys.DrawSet[DsRedA] = ASys.DrawSet[DsRedB] = Channel(r);
    ASys.DrawSet[DsGreenA] = ASys.DrawSet[DsGreenB] = Channel(g);
    ASys.DrawSet[DsBlueA] = ASys.DrawSet[DsBlueB] = Channel(b);
}

void VELKCore::SetCol(float r, float g, float b, float a) {
    SetCol(r, g, b);
    Alpha(a);
}

void VELKCore::SetGradient(float r1, float g1, float b1, float a1, float r2, float g2, float b2, float a2) {
    // The first colour is the top one, which the renderer takes from colour B.
    ASys.DrawSet[DsAlphaB] = Channel(a1 * 255);
    ASys.DrawSet[DsRedB] = Channel(r1);
    ASys.DrawSet[DsGreenB] = Channel(g1);
    ASys.DrawSet[DsBlueB] = Channel(b1);
    ASys.DrawSet[DsAlphaA] = Channel(a2 * 255);
    ASys.DrawSet[DsRedA] = Channel(r2);
    ASys.DrawSet[DsGreenA] = Channel(g2);
    ASys.DrawSet[DsBlueA] = Channel(b2);
}

void VELKCore::Alpha(float a) { ASys.DrawSet[DsAlphaA] = ASys.DrawSet[DsAlphaB] = Channel(a * 255); }
void VELKCore::SetAlpha(float a) { Alpha(a); }

void VELKCore::Ink(int n) {
    int i = n % 10;
    if (i < 0) i += 10;   // negative numbers run through the palette the same way
    SetCol(Palette[i][0], Palette[i][1], Palette[i][2], 1.0f);
}

void VELKCore::InkRot(float h) { HSV2RGB(h, 1, 1); }
void VELKCore::InkRot(float h, float s) { HSV2RGB(h, s, 1); }
void VELKCore::InkRot(float h, float s, float v) { HSV2RGB(h, s, v); }

void VELKCore::HSV2RGB(double h, double s, double v) {
    if (!std::isfinite(h)) h = 0;   // keeps the sector number below a valid integer
    h = std::fmod(h, 360.0);
    if (s <= 0) {
        SetCol((float)(v * 255), (float)(v * 255), (float)(v * 255), 1.0f);
        return;
    }
    double hh = h / 60;
    int i = (int)hh;
    double f = hh - i;
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r, g, b;
    switch (i) {
        case 0: r = v; g = t; b = p; break;
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        default: r = v; g = p; b = q; break;
    }
    SetCol((float)(r * 255), (float)(g * 255), (float)(b * 255), 1.0f);
}

// ---- Clear colour ----

void VELKCore::CLS(float r, float g, float b) {
    float c[3] = {Channel(r), Channel(g), Channel(b)};
    for (int k = 0; k < 3; k++) ASys.DrawSet[DsClearNow + k] = ASys.DrawSet[DsClearTarget + k] = c[k];
    ASys.DrawSet[DsClearEase] = 1;
}
void VELKCore::SetCLS(float r, float g, float b) { CLS(r, g, b); }

void VELKCore::FadeCLS(float r, float g, float b, float d) {
    float* target = &ASys.DrawSet[DsClearTarget];
    target[0] = Channel(r);
    target[1] = Channel(g);
    target[2] = Channel(b);
    // Each render moves the colour by gap / d: below 1 it would overshoot the target, at 0 divide
    // by zero, so anything under 1 jumps at once.
    ASys.DrawSet[DsClearEase] = d >= 1 ? d : 1;
}

void VELKCore::SetCLSRot(float angle, float lo, float hi) {
    lo = Channel(lo);
    hi = Channel(hi);
    float d = hi - lo;
    for (int k = 0; k < 3; k++) {
        float c = Channel(Sin(angle + 120 * k) * d + (lo + d));
        ASys.DrawSet[DsClearNow + k] = ASys.DrawSet[DsClearTarget + k] = c;
    }
    ASys.DrawSet[DsClearEase] = 1;
}

// ---- Blend mode and smoothing ----

void VELKCore::SetBlend(int m) {
    if (m == ASys.CurBlend) return;
    double mode = m;
    if (Append(KindBlend, &mode, 1)) ASys.CurBlend = m;
}

void VELKCore::Smooth(int n) { ASys.DrawSet[DsSmooth] = (float)n; }
void VELKCore::SetSmooth(int n) { Smooth(n); }

// ---- Shapes ----

void VELKCore::Rect(float x, float y, float w, float h) {
    double g[4] = {x - rw2, y - rh2, SizeX() * w, SizeY() * h};
    Append(KindRect, g, 4);
}
void VELKCore::Rect(float x, float y, float s) { Rect(x, y, s, s); }
void VELKCore::Plot(float x, float y) { Rect(x, y, 1, 1); }
void VELKCore::Rect_UL(float x, float y, float w, float h) { Rect(x + w * 0.5f, y + h * 0.5f, w, h); }
void VELKCore::Rect_UL(float x, float y, float s) { Rect(x + s * 0.5f, y + s * 0.5f, s, s); }

void VELKCore::Oval(float x, float y, float w, float h) {
    double g[4] = {x - rw2, y - rh2, SizeX() * w, SizeY() * h};
    Append(KindOval, g, 4);
}
void VELKCore::Oval(float x, float y, float r) { Oval(x, y, 2 * r, 2 * r); }
void VELKCore::Circle(float x, float y, float r) { Oval(x, y, 2 * r, 2 * r); }
void VELKCore::Oval_UL(float x, float y, float w, float h) { Oval(x + w * 0.5f, y + h * 0.5f, w, h); }
void VELKCore::Oval_UL(float x, float y, float r) {
    float d = 2 * r;
    Oval(x + d * 0.5f, y + d * 0.5f, d, d);
}
void VELKCore::Circle_UL(float x, float y, float r) { Oval_UL(x, y, r); }

void VELKCore::Fan(float x, float y, float r) {
    double g[4] = {x - rw2, y - rh2, 2 * r * SizeX(), 2 * r * SizeY()};
    Append(KindFan, g, 4);
}

void VELKCore::Quad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    double g[8] = {x1 - rw2, y1 - rh2, x2 - rw2, y2 - rh2, x3 - rw2, y3 - rh2, x4 - rw2, y4 - rh2};
    Append(KindQuad, g, 8);
}

void VELKCore::FullTri(float x1, float y1, float x2, float y2, float x3, float y3) {
    double g[6] = {x1 - rw2, y1 - rh2, x2 - rw2, y2 - rh2, x3 - rw2, y3 - rh2};
    Append(KindTri, g, 6);
}

// Corners at the rotation + 0, 120 and 240 degrees, w and h being their distances from the centre.
void VELKCore::Tri(float x, float y, float w, float h) {
    float cx = x - rw2, cy = y - rh2, sx = SizeX(), sy = SizeY(), rot = ASys.DrawSet[DsRotation];
    double g[6];
    for (int k = 0; k < 3; k++) {
        float a = rot + 120 * k;
        g[2 * k] = cx + Sin(a) * sx * w;
        g[2 * k + 1] = cy + Cos(a) * sy * h;
    }
    Append(KindTri, g, 6);
}

// The Tri triangle with its centre first pushed away from the first corner by a share f of the
// height, so the shape sits balanced in a button.
void VELKCore::Tri_Fix(float x, float y, float w, float h, float f) {
    float rot = ASys.DrawSet[DsRotation];
    float d = (Cos(60) - Cos(0)) * SizeY() * h * f;
    Tri(x + Sin(rot + 180) * d, y - Cos(rot + 180) * d, w, h);
}

// A band of the line thickness from one point to the other, whatever the size and rotation.
void VELKCore::Line(float x1, float y1, float x2, float y2) {
    float a = (float)(std::atan2((double)(x2 - x1), (double)(y1 - y2)) / 0.017453);
    float t = ASys.DrawSet[DsHalfThick];
    float ax = Sin(a + 90) * t, ay = -Cos(a + 90) * t;
    float bx = Sin(a - 90) * t, by = -Cos(a - 90) * t;
    Quad(x1 + ax, y1 + ay, x2 + ax, y2 + ay, x2 + bx, y2 + by, x1 + bx, y1 + by);
}

// ---- Images ----

// Slots whose missing picture has been logged since the game last asked to fill them: a missing
// image drawn every frame says so once, not sixty times a second.
static bool MissingLogged[ImageSlots];

void ForgetMissingImage(int slot) {
    if (slot >= 0 && slot < ImageSlots) MissingLogged[slot] = false;
}

// Logs the text for a missing picture in slot img, once until the slot is filled again; a
// number outside the table names no slot to remember, and is logged every time.
static void LogMissing(VELKCore& core, int img, const char* text) {
    bool inTable = img >= 0 && img < ImageSlots;
    if (inTable && MissingLogged[img]) return;
    if (inTable) MissingLogged[img] = true;
    core.Debuglog(text);
}

// Whether slot img holds a picture; when it does not, the caller draws nothing.
static bool ImageReady(VELKCore& core, int img) {
    if (img >= 0 && img < ImageSlots && ASys.iFrames[img] >= 0) return true;
    LogMissing(core, img, core.fstr("Missing Image %i", img));
    return false;
}

// A centred image command: the stored sizes turned into the image renderer's size factors.
static void AppendImage(VELKCore& core, int kind, int img, float x, float y, int frame) {
    if (!ImageReady(core, img)) return;
    double g[4] = {x - rw2, y - rh2, ASys.DrawSet[DsSizeX] * ASys.ImageScale,
                   ASys.DrawSet[DsSizeY] * ASys.ImageScale};
    Append(kind, g, 4, img, frame);
}

void VELKCore::DrawImg(int img, float x, float y) { DrawImg(img, x, y, 0); }
void VELKCore::DrawImg(int img, float x, float y, int frame) {
    AppendImage(*this, KindImage, img, x, y, frame);
}

void VELKCore::DrawBlur(int img, float x, float y) { DrawBlur(img, x, y, 0); }
void VELKCore::DrawBlur(int img, float x, float y, int frame) {
    AppendImage(*this, KindImageBlur, img, x, y, frame);
}

void VELKCore::QuadImg(int img, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                       float y4, int frame) {
    if (!ImageReady(*this, img)) return;
    double g[8] = {x1 - rw2, y1 - rh2, x2 - rw2, y2 - rh2, x3 - rw2, y3 - rh2, x4 - rw2, y4 - rh2};
    Append(KindQuadImage, g, 8, img, frame);
}

// The grabbed screen, centred. Its draw factor already maps texture pixels to the framebuffer,
// so the stored sizes go in as they are.
void VELKCore::DrawBuffer() {
    if (ASys.iFrames[GrabSlot] < 0) {
        LogMissing(*this, GrabSlot, "Previous Buffer Missing");
        return;
    }
    double g[4] = {0, 0, ASys.DrawSet[DsSizeX], ASys.DrawSet[DsSizeY]};
    Append(KindImage, g, 4, GrabSlot, 0);
}
