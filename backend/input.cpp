// Input polling: the play keys from the keyboard, the window's close request and its focus.
// Relies on the window of window.cpp; the state is read at every poll, never from callbacks.
#include <cstring>
#include "backend/BackendState.h"

void VELKSys::FlushKeys() {
    memset(Button, 0, sizeof(int) * 127);
}

void VELKSys::PollInputB(int invertY) {
    (void)invertY;
    FlushKeys();
    if (!window) return;
    struct { int key, play; } keys[] = {
        {GLFW_KEY_F1, PlayKeyF1}, {GLFW_KEY_F2, PlayKeyF2}, {GLFW_KEY_F4, PlayKeyQuit},
        {GLFW_KEY_F9, PlayKeyF9}, {GLFW_KEY_F10, PlayKeyF10}, {GLFW_KEY_F11, PlayKeyF11},
        {GLFW_KEY_ESCAPE, PlayKeyEscape},
    };
    for (auto& k : keys)
        if (glfwGetKey(window, k.key) == GLFW_PRESS) Button[k.play] = 1;
    if (glfwWindowShouldClose(window)) Button[PlayKeyQuit] = 1;
    Button[PlayKeyFocus] = glfwGetWindowAttrib(window, GLFW_FOCUSED) ? 1 : -1;
}
