// Where the backend's input comes from: the window library's key, mouse, window and pad state as
// one plain record. The program reads GLFW into it; a test points VELKInput at a record of its
// own making, so the mapping from raw state to play keys, pointers, pads and virtual buttons can
// be checked with exact states. Only backend code and tests include this.
#pragma once

#include <GLFW/glfw3.h>
#include "backend/VELK_glfw3.h"

constexpr int PadReadMax = 64;    // axes and buttons kept per pad; the poll uses the first 45
constexpr int PadNameMax = 128;

struct PadState {
    int present;
    char name[PadNameMax];
    int axisCount;                       // 0..PadReadMax
    float axes[PadReadMax];
    int buttonCount;                     // 0..PadReadMax
    unsigned char buttons[PadReadMax];   // 1 pressed, 0 not
};

struct InputState {
    unsigned char keys[GLFW_KEY_LAST + 1];            // by GLFW key code, 1 while down
    unsigned char mouse[GLFW_MOUSE_BUTTON_LAST + 1];  // by GLFW mouse button, 1 while down
    double cursorX, cursorY;                          // window pixels from the top left
    int windowW, windowH;                             // window size in window pixels
    int framebufferW, framebufferH;                   // the same in framebuffer pixels
    int focused;                                      // 1 while the window has the input focus
    int closeRequested;                               // 1 once the close button was pressed
    int modeW, modeH;                                 // primary monitor's mode; 0 without one
    PadState pads[Pads];
};

struct InputSource {
    void (*Read)(InputState& s);   // the state as of the last event pump
};

extern InputSource VELKInput;
extern InputState PolledInput;     // what the last poll (or key capture) read

// The real source: the current window, the primary monitor and GLFW's joysticks. Without a
// window it reports nothing at all (no keys, no focus, no pads) and asks GLFW for nothing.
void ReadGLFWInput(InputState& s);
