// A key, mouse, window and pad state that a test fills by hand; the backend reads it in place of
// GLFW. Install() also resets the backend's input tables and sets an 800 x 600 canvas.
#pragma once

#include <cstdio>
#include <cstring>
#include "backend/BackendState.h"
#include "backend/InputSource.h"

namespace fakeinput {
inline InputState State;

inline void Read(InputState& s) { s = State; }

inline void Install() {
    memset(&State, 0, sizeof State);
    State.focused = 1;
    State.windowW = State.framebufferW = 800;
    State.windowH = State.framebufferH = 600;
    State.modeW = 1920;
    State.modeH = 1080;
    VELKInput.Read = Read;
    memset(ASys.Button, 0, sizeof ASys.Button);
    memset(ASys.Touch, 0, sizeof ASys.Touch);
    memset(ASys.Joy, 0, sizeof ASys.Joy);
    memset(ASys.Keyv, 0, sizeof ASys.Keyv);
    ASys.ClearKeys();
    ASys.CanvasWidth = 800;
    ASys.CanvasHeight = 600;
    ASys.ViewWidth = 800;
    ASys.Aspect = 800.0f / 600.0f;
    ASys.offx = 400;
    ASys.offy = 300;
    SetOverscanScale(0, ASys.Aspect);
}

inline void Restore() { VELKInput.Read = ReadGLFWInput; }

// Pad j connected with four axes and sixteen buttons, at rest.
inline PadState& Pad(int j) {
    PadState& p = State.pads[j];
    p.present = 1;
    snprintf(p.name, sizeof p.name, "Test Pad %d", j);
    p.axisCount = 4;
    p.buttonCount = 16;
    return p;
}

// Connects pad j at rest and polls once, so the pad is accepted from here on.
inline void AcceptPad(int j) {
    PadState& p = Pad(j);
    memset(p.axes, 0, sizeof p.axes);
    memset(p.buttons, 0, sizeof p.buttons);
    ASys.PollInputB(0);
}
}  // namespace fakeinput
