// The start of a game test program: the stepped clock, and a one-time start of the game (window,
// OpenGL context, OpenAL, default settings and bindings) in the test's own scratch folder. The
// display and the audio driver come from the environment (scripts/test.sh runs everything under
// Xvfb with OpenAL Soft's null driver).
#pragma once

#include "core/CoreState.h"
#include "game/MyGame.h"
#include "TestClock.h"

// Starts the game once per test program: the start-up order up to the main loop, with the home
// folder set to the current (scratch) folder. Later calls do nothing.
inline void StartGameOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    ThisGame.Startup("./bumblesquawk");
}
