// The renderer: publishes the build list as the render list and draws a frame from it.
// Relies on the window of window.cpp; the frame ends with the buffer swap and the event pump.
#include <cstring>
#include "backend/BackendState.h"

double DrawR[RenderListMax * DrawCommandSize + 20];
int DrawToRT = 0;

void VELKSys::RenderBuffer() {
    DrawToRT = DrawTo;
    memcpy(DrawR, Draw, sizeof(double) * DrawCommandSize * DrawTo);
}

void VELKSys::RenderSys(float overscan) {
    (void)overscan;
    if (!window) return;
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    CanvasWidth = w;
    CanvasHeight = h;
    if (h > 0) {
        Aspect = (float)w / (float)h;
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glfwSwapInterval(1);
    glfwSwapBuffers(window);
    glfwPollEvents();
}
