// Input calls of the core: play keys with the pads folded in, virtual buttons and bindings, raw
// pads, pointers, hit areas and the image button. They only read what the last PollInput left in
// the backend object (or hand a request on to it); every index from the caller is checked.
#include "core/VELKCore.h"
#include "core/CoreState.h"

constexpr int PadButtons = PadFirstAxis;   // button numbers a pad row has room for
constexpr int PadAxes = 45;      // axis numbers the poll fills; above them lie the pad's flags

static bool ValidSlot(int i) { return i >= 0 && i < PointerSlots; }

// ---- Play keys ----

// Whether pad p holds play key k: the direction pad or the first stick for the directions, the
// face buttons for the actions, Start and Back for Enter and Escape.
static bool PadHolds(int p, int k) {
    const float* pad = ASys.Joy[p];
    switch (k) {
    case PlayKeyUp: return pad[10] > 0.5f || pad[51] < -0.5f;
    case PlayKeyLeft: return pad[13] > 0.5f || pad[50] < -0.5f;
    case PlayKeyRight: return pad[11] > 0.5f || pad[50] > 0.5f;
    case PlayKeyDown: return pad[12] > 0.5f || pad[51] > 0.5f;
    case PlayKeyAction: case PlayKeyAction + 1: case PlayKeyAction + 2: case PlayKeyAction + 3:
    case PlayKeyAction + 4: case PlayKeyAction + 5: return pad[k - PlayKeyAction] > 0.5f;
    case PlayKeyEnter: return pad[7] > 0.5f;
    case PlayKeyEscape: return pad[6] > 0.5f;
    default: return false;
    }
}

int VELKCore::PlayKey(int k) {
    if (k < 0 || k >= PlayKeys) return 0;
    int r = ASys.Button[k];
    if (MixJoy != 1 || k > 99) return r;
    for (int p = 0; p < Pads; p++)
        if (ASys.PadCounts(p) && PadHolds(p, k)) r = 1;
    return r;
}

int VELKCore::PlayKeyAll(int k) { return PlayKey(k); }

// ---- Virtual buttons ----

float VELKCore::Joy(int n) { return n >= 0 && n < ButtonValues ? ASys.Keyv[n] : 0.0f; }

void VELKCore::SetKey(int button, int code) {
    if (button >= 0 && button < VirtualButtons) ASys.DefineKey(button, code);
}

int VELKCore::KeyValue(int button, int row) {
    if (button < 0 || button >= VirtualButtons || row < 0 || row >= BindingRows) return 0;
    return ASys.redef[row][button];
}

int VELKCore::GetKey() { return ASys.AnyKey(); }

void VELKCore::LockForGet() { ASys.LockAll(); }

void VELKCore::FlushKeys() { ASys.ClearKeys(); }

std::string VELKCore::KeyName(int code) { return ASys.ButtonName(code); }

// ---- Raw pads ----

static float StickSum(int axis) {
    float sum = 0.0f;
    for (int p = 0; p < Pads; p++)
        if (ASys.PadCounts(p)) sum += ASys.Joy[p][PadFirstAxis + axis];
    return sum;
}

float VELKCore::StickX() { return StickSum(0); }

float VELKCore::StickY() { return StickSum(1); }

int VELKCore::JoyDown(int n) { return JoyDown(n, 0); }

int VELKCore::JoyDown(int n, int pad) {
    if (n < 0 || n >= PadButtons || !ASys.PadCounts(pad)) return 0;
    return ASys.Joy[pad][n] > 0.5f ? 1 : 0;
}

float VELKCore::JoyAxis(int n) { return JoyAxis(n, 0); }

float VELKCore::JoyAxis(int n, int pad) {
    if (n < 0 || n >= PadAxes || !ASys.PadCounts(pad)) return 0.0f;
    return ASys.Joy[pad][PadFirstAxis + n];
}

// ---- Pointers ----

static float Field(int i, int f) { return ValidSlot(i) ? ASys.Touch[i][f] : 0.0f; }

float VELKCore::MouseX() { return Field(0, 1); }
float VELKCore::MouseX(int i) { return Field(i, 1); }
float VELKCore::MouseY() { return Field(0, 2); }
float VELKCore::MouseY(int i) { return Field(i, 2); }
int VELKCore::MouseDown() { return (int)Field(0, 5); }
int VELKCore::MouseDown(int i) { return (int)Field(i, 5); }
int VELKCore::MouseDown_Alt() { return (int)Field(0, 6); }
int VELKCore::MouseDown_Alt(int i) { return (int)Field(i, 6); }
int VELKCore::MouseHeld() { return (int)Field(0, 7); }
int VELKCore::MouseHeld(int i) { return (int)Field(i, 7); }

float VELKCore::TouchX() { return MouseX(); }
float VELKCore::TouchX(int i) { return MouseX(i); }
float VELKCore::TouchY() { return MouseY(); }
float VELKCore::TouchY(int i) { return MouseY(i); }
int VELKCore::TouchDown() { return MouseDown(); }
int VELKCore::TouchDown(int i) { return MouseDown(i); }
int VELKCore::TouchDown_Alt() { return MouseDown_Alt(); }
int VELKCore::TouchDown_Alt(int i) { return MouseDown_Alt(i); }
int VELKCore::TouchHeld() { return MouseHeld(); }
int VELKCore::TouchHeld(int i) { return MouseHeld(i); }

int VELKCore::mdall() {
    for (int i = 0; i < PointerSlots; i++)
        if (ASys.Touch[i][5] != 0.0f) return 1;
    return 0;
}

// ---- Hit areas: 1 + the first pointer slot inside, 0 for none ----

// A slot at (0, 0) is an unfilled one, not a pointer.
static bool SlotLive(int i) { return ASys.Touch[i][1] > 0 || ASys.Touch[i][2] > 0; }

int VELKCore::MouseIn(float x, float y, float w, float h) {
    for (int i = 0; i < PointerSlots; i++) {
        if (!SlotLive(i)) continue;
        float px = ASys.Touch[i][1], py = ASys.Touch[i][2];
        if (px >= x && py >= y && x + w >= px && y + h >= py) return i + 1;
    }
    return 0;
}

int VELKCore::MouseIn_Centered(float x, float y, float w, float h) {
    return MouseIn(x - w / 2, y - h / 2, w, h);
}

int VELKCore::MouseIn_Radius(float x, float y, float r) {
    float r2 = r * r;
    for (int i = 0; i < PointerSlots; i++) {
        if (!SlotLive(i)) continue;
        float dx = ASys.Touch[i][1] - x;
        float dy = ASys.Touch[i][2] - y;
        float d = dx * dx;
        d += dy * dy;
        if (r2 >= d) return i + 1;
    }
    return 0;
}

void VELKCore::BumpCursor() { ASys.BumpCursorSys(); }

// An image that answers while a pointer lying on it is down. Only the first slot on the image
// is asked, and the image is drawn whether or not it is hit.
int VELKCore::Button(int img, float x, float y, int frame) {
    if (img < 0 || img >= GameImageSlots) return 0;
    float side = (float)ASys.iFramesSquare[img] * (ASys.DrawSet[DsSizeX] * ViewScale);
    DrawImg(img, x, y, frame);
    int hit = MouseIn(x - side / 2, y - side / 2, side, side);
    if (hit == 0 || ASys.Touch[hit - 1][5] == 0.0f) return 0;
    return hit;
}
