// Virtual buttons: the binding table, the value of each of the 16 actions after a poll, binding
// and capturing a fresh input for the binding editor, and the display names of keys and pad
// controls. Keys are read from the state of the last poll (InputSource.h), pads from Joy.
#include <cmath>
#include <cstring>
#include "backend/BackendState.h"
#include "backend/InputSource.h"

constexpr int FirstBindingRow = BindingRows - 16;   // the last 16 rows hold the bindings, newest last
constexpr float DeadZone = 0.25f;

// Inputs held when a capture started, not yet seen released; indexed by input code.
static int ignorePress[1024];

// The names of keys above the backend are the window library's key codes.
static_assert(KeySpace == GLFW_KEY_SPACE && KeyA == GLFW_KEY_A && KeyZ == GLFW_KEY_Z &&
              KeyLast == GLFW_KEY_LAST);
static_assert(KeyEscape == GLFW_KEY_ESCAPE && KeyEnter == GLFW_KEY_ENTER &&
              KeyBackspace == GLFW_KEY_BACKSPACE);
static_assert(KeyRight == GLFW_KEY_RIGHT && KeyLeft == GLFW_KEY_LEFT && KeyDown == GLFW_KEY_DOWN &&
              KeyUp == GLFW_KEY_UP);
static_assert(KeyPad4 == GLFW_KEY_KP_4 && KeyPad5 == GLFW_KEY_KP_5 && KeyPad6 == GLFW_KEY_KP_6 &&
              KeyPad8 == GLFW_KEY_KP_8 && KeyPadEnter == GLFW_KEY_KP_ENTER);
static_assert(KeyLeftShift == GLFW_KEY_LEFT_SHIFT && KeyLeftControl == GLFW_KEY_LEFT_CONTROL &&
              KeyLeftAlt == GLFW_KEY_LEFT_ALT && KeyRightShift == GLFW_KEY_RIGHT_SHIFT &&
              KeyRightControl == GLFW_KEY_RIGHT_CONTROL && KeyRightAlt == GLFW_KEY_RIGHT_ALT);

static bool KeyHeld(const InputState& in, int code) {
    return code >= 0 && code <= GLFW_KEY_LAST && in.keys[code];
}

// ---- Key names ----

void VELKSys::InitKeyNames() {
    for (auto& name : KeyName) name = "???";
    static const struct { int code; const char* name; } named[] = {
        {32, "Space"}, {39, "'"}, {44, ","}, {45, "-"}, {46, "."}, {47, "/"}, {59, ";"}, {61, "="},
        {91, "["}, {92, "\\"}, {93, "]"}, {96, "`"},
        {256, "Escape"}, {257, "Return"}, {258, "Tab"}, {259, "Backspace"}, {260, "Insert"},
        {261, "Delete"}, {262, "Right"}, {263, "Left"}, {264, "Down"}, {265, "Up"},
        {266, "Page Up"}, {267, "Page Down"}, {268, "Home"}, {269, "End"},
        {280, "Caps Lock"}, {281, "Scroll Lock"}, {282, "Num Lock"}, {283, "Print Screen"},
        {284, "Pause"},
        {330, "Num ."}, {331, "Num /"}, {332, "Num *"}, {333, "Num -"}, {334, "Num +"},
        {335, "Num Enter"}, {336, "Num ="},
        {340, "Left Shift"}, {341, "Left Ctrl"}, {342, "Left Alt"}, {343, "Left Super"},
        {344, "Right Shift"}, {345, "Right Ctrl"}, {346, "Right Alt"}, {347, "Right Super"},
        {348, "Menu"},
    };
    for (auto& n : named) KeyName[n.code] = n.name;
    for (int d = 0; d <= 9; d++) {
        KeyName[48 + d] = std::string(1, (char)('0' + d));
        KeyName[320 + d] = "Num " + std::to_string(d);
    }
    for (int l = 0; l < 26; l++) KeyName[65 + l] = std::string(1, (char)('A' + l));
    for (int f = 1; f <= 25; f++) KeyName[289 + f] = "F" + std::to_string(f);
}

std::string VELKSys::ButtonName(int code) {
    if (code >= 1 && code < KeyNames) return "[ " + KeyName[code] + " ]";
    if (code >= FirstPadCode) {
        int j = code / 100 - 5, s = code % 100;
        if (PadCounts(j)) {
            if (s < PadFirstAxis) return fstrSys("Joy %i Button %i", j + 1, s);
            return fstrSys("Joy %i Axis %i", j + 1, s - PadFirstAxis);
        }
    }
    return "N/A";
}

// ---- Action values ----

void VELKSys::PollRedef() {
    for (int n = 0; n < VirtualButtons; n++) {
        float v = 0;
        for (int row = FirstBindingRow; row < BindingRows; row++) {
            int c = redef[row][n];
            if (c >= 1 && c < FirstPadCode) {
                if (KeyHeld(PolledInput, c)) v = 1.0f;
            } else if (c >= FirstPadCode) {
                int j = c / 100 - 5, s = c % 100;
                if (s >= PadSeenAtRest || !PadCounts(j)) continue;
                float x = Joy[j][s];
                // Among bound pad inputs the one pushed furthest wins, whichever way.
                if ((x > DeadZone || x < -DeadZone) && std::fabs(x) > std::fabs(v)) v = x;
            }
        }
        // The sticks steer the four directions and the second stick's four whatever the
        // bindings; a stick counts as a whole once either of its axes leaves the dead zone.
        bool second = n >= BtnUp2;
        for (int j = 0; j < Pads && n <= BtnLeft2; j++) {
            if (!PadCounts(j)) continue;
            int ax = PadFirstAxis + (second ? 2 : 0);
            float x = Joy[j][ax], y = Joy[j][ax + 1];
            if (x <= DeadZone && x >= -DeadZone && y <= DeadZone && y >= -DeadZone) continue;
            float dir[4] = {-y, x, y, -x};   // by BtnUp, BtnRight, BtnDown, BtnLeft
            float d = dir[n - (second ? BtnUp2 : BtnUp)];
            if (d > v) v = d;
        }
        Keyv[n] = v;
    }
}

// ---- Binding and capture ----

void VELKSys::DefineKey(int action, int code) {
    if (action < 0 || action >= VirtualButtons) return;
    for (auto& row : redef)
        for (int& cell : row)
            if (cell == code) cell = 0;
    // Push the older bindings up one row; a pad keeps only its newest code per action.
    for (int row = FirstBindingRow; row < BindingRows - 1; row++) {
        int moved = redef[row + 1][action];
        if (code >= FirstPadCode && moved / 100 == code / 100) moved = 0;
        redef[row][action] = moved;
    }
    redef[BindingRows - 1][action] = code;
}

void VELKSys::ClearKeys() { memset(redef, 0, sizeof redef); }

void VELKSys::LockAll() {
    for (int c = 0; c < 1000; c++) ignorePress[c] = 1;
}

int VELKSys::AnyKey() {
    VELKInput.Read(PolledInput);
    for (int c = GLFW_KEY_SPACE; c <= GLFW_KEY_LAST; c++) {
        if (!PolledInput.keys[c]) ignorePress[c] = 0;
        else if (!ignorePress[c]) return c;
    }
    for (int j = 0; j < Pads; j++) {
        if (!PadCounts(j)) continue;
        for (int s = 0; s < PadFirstAxis; s++) {
            int c = PadCode(j, s);
            float x = Joy[j][s];
            if (x > -DeadZone && x < DeadZone) ignorePress[c] = 0;
            else if ((x > DeadZone || x < -DeadZone) && !ignorePress[c]) return c;
        }
    }
    return -1;
}
