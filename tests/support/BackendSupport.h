// The start of a backend test program: the backend alone brings up the window library, a window
// with its OpenGL context, the OpenAL device with its sources and the key names, as the core's
// Begin would have it do, without the core or the game. The backend object itself comes from
// BackendObject.cpp, which every backend test program is built with.
#pragma once

#include "backend/BackendState.h"

// The title of the backend tests' window, by which a test finds it on its X server.
constexpr const char* BackendTestTitle = "VELK backend test";

// Starts the backend once per test program; later calls do nothing.
inline void StartBackendOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    ASys.SysInit(BackendTestTitle);
}
