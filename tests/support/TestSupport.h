// Shared pieces of the test programs: a clock the test steps by hand, and a one-time start of the
// game (window, OpenGL context, OpenAL) in the test's own scratch folder. The display and the
// audio driver come from the environment (scripts/test.sh runs everything under Xvfb with
// OpenAL Soft's null driver).
#pragma once

#include "core/Clock.h"
#include "core/CoreState.h"
#include "game/MyGame.h"

namespace testclock {
// Milliseconds on the stepped clock, and the wall time the date helpers read.
inline long long Now = 1000000;
inline time_t Wall = 0;
inline int Slept = 0;   // total of all sleeps asked for

inline long long Monotonic() { return Now; }
inline time_t WallClock() { return Wall; }
inline void SleepStep(int ms) {
    Slept += ms;
    Now += ms;
}

// Puts the stepped clock in place of the real one.
inline void Install() { VELKClock = {Monotonic, WallClock, SleepStep}; }
inline void Restore() { VELKClock = {RealMonotonicMs, RealWallTime, RealSleep}; }
}  // namespace testclock

// Starts the game once per test program: the start-up order up to the main loop, with the home
// folder set to the current (scratch) folder. Later calls do nothing.
inline void StartGameOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    ThisGame.Startup("./bumblesquawk");
}
