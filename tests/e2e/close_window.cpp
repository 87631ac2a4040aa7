// Asks a window to close the way a window manager's close button does: a WM_DELETE_WINDOW
// client message. Usage: close_window WINDOW_ID (decimal, as xdotool prints it).
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 1;
    XEvent ev = {};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = (Window)strtoul(argv[1], nullptr, 10);
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, ev.xclient.window, False, NoEventMask, &ev);
    XCloseDisplay(dpy);
    return 0;
}
