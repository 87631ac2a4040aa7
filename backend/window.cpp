// Backend start-up, the window and its OpenGL context, the audio device and shut-down. Relies on
// GLFW for the window and OpenAL for sound; the tables it initialises belong to the renderer,
// images, input and sound files, and its messages go through the numbered log of log.cpp.
#include <cstdio>
#include <cstring>
#include "backend/BackendState.h"

GLFWwindow* window = nullptr;
int isFullscreen = 0;
char GameTitleSys[1024];
ALCdevice* ALdev = nullptr;
ALCcontext* ALctx = nullptr;
ALuint ALsource[AudioSources];
ALuint MusicBuffer[MusicBuffers];

// Static objects of the backend, constructed in this order before the program starts.
std::string KeyName[KeyNames];
std::vector<unsigned char> WhiteBlock;

// Whether the window library started: without it every call but the error callback's only
// reports that the library is not initialized, burying the reason it did not start.
static bool WindowLibraryUp = false;

VELKSys::VELKSys() {}

void error_callback(int code, const char* description) {
    (void)code;
    fprintf(stderr, "Error: %s\n", description);
}

void VELKSys::SysInit(const char* title) {
    snprintf(GameTitleSys, sizeof GameTitleSys, "%s", title);
    FlushKeys();
    ViewWidth = 800.0f;
    ImageScale = 1.0f;
    // The callback goes in first, so that a failed start says why (no display, say).
    glfwSetErrorCallback(error_callback);
    WindowLibraryUp = glfwInit() == GLFW_TRUE;
    if (!WindowLibraryUp) Debuglog("Initialisation Failed");
    WhiteBlock.assign(256, 255);

    memset(Button, 0, sizeof Button);
    memset(Touch, 0, sizeof Touch);
    memset(Joy, 0, sizeof Joy);
    for (int n = 0; n < GameImageSlots; n++) iFrames[n] = -1;
    iFrames[GrabSlot] = -1;

    isFullscreen = 0;
    SetScreen(256, 128);

    ALdev = alcOpenDevice(nullptr);
    if (!ALdev) {
        Debuglog("Audio Device Error");
    } else {
        ALctx = alcCreateContext(ALdev, nullptr);
        if (!ALctx || !alcMakeContextCurrent(ALctx)) {
            Debuglog("Audio Context Issue");
        } else {
            Debuglog("OpenAL Audio Engaged!");
            alGetError();
            alGenSources(AudioSources, ALsource);
            for (int n = 0; n < MusicBuffers; n++) alGenBuffers(1, &MusicBuffer[n]);
            if (alGetError() != AL_NO_ERROR) Debuglog("Error with Audio Buffers");
            ALfloat orientation[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
            alListener3f(AL_POSITION, 0.0f, 0.0f, 1.0f);
            alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
            alListenerfv(AL_ORIENTATION, orientation);
        }
    }

    SetScreen(800, 600);
    InitKeyNames();
}

// Replaces the window (and its OpenGL context) with a new one, centred or full screen.
static void MakeWindow(VELKSys& sys, int w, int h) {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    if (window) {
        glfwDestroyWindow(window);
        window = nullptr;
    }
    // The textures went with the old context: each picture goes up to the new one when drawn.
    ForgetTextures();
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (isFullscreen == 0 || !mode) {
        window = glfwCreateWindow(w, h, GameTitleSys, nullptr, nullptr);
        if (window && mode) glfwSetWindowPos(window, mode->width / 2 - w / 2, mode->height / 2 - h / 2);
        if (window) sys.Debuglog("Opened Window");
    } else {
        window = glfwCreateWindow(mode->width, mode->height, GameTitleSys, monitor, nullptr);
        if (window) sys.Debuglog("Opened Fullscreen");
    }
}

void VELKSys::SetScreen(int w, int h) {
    if (WindowLibraryUp) MakeWindow(*this, w, h);
    CanvasWidth = w;
    CanvasHeight = h;
    if (!window) {
        // Nothing below may touch a window that does not exist; the core sees HasWindow() false
        // and ends the run instead of spinning without one.
        Debuglog("ERRORRZ");
        return;
    }
    glfwMakeContextCurrent(window);
    // Every context of this program comes from the same driver: asking the first is enough.
    if (DriverTextureSide == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &DriverTextureSide);
    glViewport(0, 0, CanvasWidth, CanvasHeight);
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_FALSE);
    glfwSetInputMode(window, GLFW_STICKY_MOUSE_BUTTONS, GLFW_FALSE);
}

bool VELKSys::HasWindow() const { return window != nullptr; }

void VELKSys::FlipFull() {
    isFullscreen = 1 - isFullscreen;
    SetScreen(800, 600);
}

void VELKSys::Close() {
    Debuglog("Closing OpenAL Audio");
    if (ALctx) {
        alDeleteSources(AudioSources, ALsource);
        ReleaseSoundBuffers();
    }
    alcMakeContextCurrent(nullptr);
    if (ALctx) alcDestroyContext(ALctx);
    if (ALdev) alcCloseDevice(ALdev);
    ALctx = nullptr;
    ALdev = nullptr;
    Debuglog("Closing OpenGL Window");
    if (window) glfwDestroyWindow(window);
    window = nullptr;
    ForgetTextures();
    if (WindowLibraryUp) glfwTerminate();
    WindowLibraryUp = false;
}

void VELKSys::Force1920() {}

void VELKSys::HiResRender() {
    if (window) glfwMakeContextCurrent(window);
}
