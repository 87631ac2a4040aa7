// Input polling: once per update the window library's state becomes the play keys, pointer
// record 0, the pad rows and (through PollRedef in bindings.cpp) the virtual-button values. The
// same poll serves the window keys: F11 full screen, F9 wireframe, Q with a digit for the window
// presets. Raw state comes through VELKInput (InputSource.h), GLFW unless a test swaps it.
#include <cstdio>
#include <cstring>
#include "backend/BackendState.h"
#include "backend/InputSource.h"

InputSource VELKInput = {ReadGLFWInput};
InputState PolledInput;
int Wireframe;

constexpr int PadInputs = 45;   // buttons and axes a pad row has room for
constexpr int PadStickY = PadFirstAxis + 1;          // the first stick's vertical axis
constexpr int PadSecondStickY = PadFirstAxis + 3;    // the second stick's

// ---- Reading GLFW ----

static void ReadPad(int j, PadState& p) {
    int jid = GLFW_JOYSTICK_1 + j;
    if (!glfwJoystickPresent(jid)) return;
    p.present = 1;
    const char* name = glfwGetJoystickName(jid);
    snprintf(p.name, sizeof p.name, "%s", name ? name : "");
    int count = 0;
    const float* axes = glfwGetJoystickAxes(jid, &count);
    if (!axes) count = 0;
    p.axisCount = count < PadReadMax ? count : PadReadMax;
    for (int i = 0; i < p.axisCount; i++) p.axes[i] = axes[i];
    const unsigned char* buttons = glfwGetJoystickButtons(jid, &count);
    if (!buttons) count = 0;
    p.buttonCount = count < PadReadMax ? count : PadReadMax;
    for (int i = 0; i < p.buttonCount; i++) p.buttons[i] = buttons[i] == GLFW_PRESS;
}

void ReadGLFWInput(InputState& s) {
    memset(&s, 0, sizeof s);
    if (!window) return;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (mode) {
        s.modeW = mode->width;
        s.modeH = mode->height;
    }
    for (int j = 0; j < Pads; j++) ReadPad(j, s.pads[j]);
    for (int c = GLFW_KEY_SPACE; c <= GLFW_KEY_LAST; c++) s.keys[c] = glfwGetKey(window, c) == GLFW_PRESS;
    for (int b = 0; b <= GLFW_MOUSE_BUTTON_LAST; b++)
        s.mouse[b] = glfwGetMouseButton(window, b) == GLFW_PRESS;
    glfwGetCursorPos(window, &s.cursorX, &s.cursorY);
    glfwGetWindowSize(window, &s.windowW, &s.windowH);
    glfwGetFramebufferSize(window, &s.framebufferW, &s.framebufferH);
    s.focused = glfwGetWindowAttrib(window, GLFW_FOCUSED) != 0;
    s.closeRequested = glfwWindowShouldClose(window) != 0;
}

// ---- The poll ----

void VELKSys::FlushKeys() {
    memset(Button, 0, sizeof(int) * (PlayKeys - 1));
}

// Pointer record 0 from the mouse: buttons, held count, position on the canvas, movement.
static void PollPointer(VELKSys& sys, const InputState& in) {
    float* r = sys.Touch[0];
    r[5] = in.mouse[GLFW_MOUSE_BUTTON_LEFT] ? 1.0f : 0.0f;
    r[6] = in.mouse[GLFW_MOUSE_BUTTON_RIGHT] ? 1.0f : 0.0f;
    r[3] = r[1];
    r[4] = r[2];
    r[7] = r[7] + 1;
    if (r[5] == 0.0f) {
        r[7] = 0;
        r[3] = r[4] = -100;
    }
    // No window, or a minimised one, has no canvas to point at: the pointer stays where it was.
    if (sys.CanvasWidth > 0 && sys.CanvasHeight > 0 && in.windowW > 0 && in.windowH > 0) {
        // On a high-density display the cursor comes in window pixels and the picture is drawn
        // in framebuffer pixels; bring the cursor to framebuffer pixels first.
        double cx = in.cursorX, cy = in.cursorY;
        if (in.framebufferW > 0 && in.framebufferH > 0) {
            cx = cx * in.framebufferW / in.windowW;
            cy = cy * in.framebufferH / in.windowH;
        }
        // Undo the renderer's projection: its overscan shrinks the picture about the centre.
        float k = sys.ViewWidth / sys.CanvasWidth;
        r[1] = (float)((cx - sys.CanvasWidth / 2) * OverscanScaleX * k + sys.offx);
        r[2] = (float)((cy - sys.CanvasHeight / 2) * OverscanScaleY * k + sys.offy);
    }
    r[8] = r[1] - r[3];
    r[9] = r[2] - r[4];
    if (r[3] < 0) r[8] = r[9] = 0;
}

// The fixed map of play keys, in the order the poll sets them.
struct PlayKeyMap {
    int play;
    int keys[5];   // GLFW key codes, 0 ends the list
};
static const PlayKeyMap FixedKeys[] = {
    {PlayKeyEscape, {GLFW_KEY_ESCAPE}},
    {PlayKeyEnter, {GLFW_KEY_ENTER}},
    {PlayKeyQuit, {GLFW_KEY_F4}},
    {PlayKeyLeft, {GLFW_KEY_LEFT, GLFW_KEY_A, GLFW_KEY_KP_4}},
    {PlayKeyRight, {GLFW_KEY_RIGHT, GLFW_KEY_D, GLFW_KEY_KP_6}},
    {PlayKeyUp, {GLFW_KEY_UP, GLFW_KEY_W, GLFW_KEY_KP_8}},
    {PlayKeyDown, {GLFW_KEY_DOWN, GLFW_KEY_S, GLFW_KEY_KP_5, GLFW_KEY_KP_2}},
    {10, {GLFW_KEY_Z, GLFW_KEY_J, GLFW_KEY_SPACE, GLFW_KEY_ENTER, GLFW_KEY_KP_7}},
    {11, {GLFW_KEY_X, GLFW_KEY_K, GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL, GLFW_KEY_KP_9}},
    {12, {GLFW_KEY_C, GLFW_KEY_L, GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT}},
    {13, {GLFW_KEY_V, GLFW_KEY_I, GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT}},
    {14, {GLFW_KEY_B, GLFW_KEY_U}},
    {15, {GLFW_KEY_N, GLFW_KEY_O}},
    {PlayKeyF10, {GLFW_KEY_F10}},
};

// Window shapes for Q with a digit 1..7: width = height x ratio.
static const float PresetRatio[7] = {1.3333f, 1.77777f, 0.75f, 1.775f, 0.5633f, 2.16f, 0.4618f};

static void PollPresets(VELKSys& sys, const InputState& in) {
    if (in.modeH <= 0) return;
    int h = in.modeH - 128;
    for (int d = 1; d <= 7; d++) {
        if (!in.keys[GLFW_KEY_Q] || !in.keys[GLFW_KEY_0 + d]) continue;
        // The widest shape must fit the monitor: lower it (and anything after it) by 64.
        if (d == 6 && h * PresetRatio[5] > in.modeW) h -= 64;
        // A shape too small to see, or too wide for an int on an absurd monitor, is skipped.
        float width = h * PresetRatio[d - 1];
        if (h <= 0 || !(width >= 1 && width < 2147483648.0f)) continue;
        int w = (int)width;
        isFullscreen = 0;
        sys.SetScreen(w, h);
    }
}

// Pad row j: present flag, axes, buttons, and the acceptance once the pad is seen at rest.
static void PollPad(const PadState& pad, int invertY, float* row) {
    row[PadConnected] = 0;
    if (!pad.present) return;
    row[PadConnected] = 1.0f;
    bool atRest = true;
    int axes = pad.axisCount < PadInputs ? pad.axisCount : PadInputs;
    for (int i = 0; i < axes; i++) {
        row[PadFirstAxis + i] = pad.axes[i];
        // Against 0.3 itself: a float reading of 0.3 lies just above it and is off centre.
        if (i <= 3 && (pad.axes[i] > 0.3 || pad.axes[i] < -0.3)) atRest = false;
    }
    if (invertY == 1) {
        row[PadStickY] = -row[PadStickY];
        row[PadSecondStickY] = -row[PadSecondStickY];
    }
    int buttons = pad.buttonCount < PadInputs ? pad.buttonCount : PadInputs;
    for (int i = 0; i < buttons; i++) {
        row[i] = pad.buttons[i] ? 1.0f : 0.0f;
        if (pad.buttons[i]) atRest = false;
    }
    if (atRest && row[PadSeenAtRest] == 0.0f) {
        printf("\n\n--=--\nController ID '%.*s'\n--=--\n\n", PadNameMax, pad.name);
        fflush(stdout);
    }
    if (atRest) row[PadSeenAtRest] = 1.0f;
    // Until the pad has been seen at rest nothing it reports may count: a stick that rests off
    // centre would otherwise steer the game by itself.
    if (row[PadSeenAtRest] == 0.0f) {
        for (int i = 0; i < axes; i++) row[PadFirstAxis + i] = 0;
        for (int i = 0; i < buttons; i++) row[i] = 0;
    }
}

void VELKSys::PollInputB(int invertY) {
    FlushKeys();
    VELKInput.Read(PolledInput);
    const InputState& in = PolledInput;

    PollPointer(*this, in);

    for (auto& m : FixedKeys)
        for (int key : m.keys)
            if (key && in.keys[key]) Button[m.play] = 1;
    if (in.closeRequested) Button[PlayKeyQuit] = 1;
    if (in.keys[GLFW_KEY_F11]) {
        Button[PlayKeyF11] = 1;
        FlipFull();
    }
    Wireframe = 0;
    if (in.keys[GLFW_KEY_F9]) {
        Button[PlayKeyF9] = 1;
        Wireframe = 1;
    }
    if (in.keys[GLFW_KEY_F1]) Button[PlayKeyF1] = 1;
    if (in.keys[GLFW_KEY_F2]) Button[PlayKeyF2] = 1;

    Button[PlayKeyFocus] = in.focused ? 1 : -1;

    PollPresets(*this, in);

    for (int j = 0; j < Pads; j++) PollPad(in.pads[j], invertY, Joy[j]);

    PollRedef();
}

// ---- Small requests ----

void VELKSys::BumpCursorSys() {
    if (window) glfwSetCursorPos(window, CanvasWidth + 16, CanvasHeight / 2);
}

bool VELKSys::PadCounts(int j) const {
    return j >= 0 && j < Pads && Joy[j][PadSeenAtRest] == 1.0f && Joy[j][PadConnected] == 1.0f;
}

int VELKSys::IsBut(int i) { return i >= 0 && i < PlayKeys ? Button[i] : 0; }

float VELKSys::vKey(int i) { return i >= 0 && i < ButtonValues ? Keyv[i] : 0.0f; }

float VELKSys::vKey(int i, int layer) {
    if (i < 0 || i >= VirtualButtons) return 0.0f;
    if (layer < 0 || layer >= ButtonValues / VirtualButtons) return 0.0f;
    return Keyv[layer * VirtualButtons + i];
}
