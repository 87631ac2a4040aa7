// The start of a core test program: a core object of the test's own, started through Begin
// (banner, clock, window, audio and random seed) with its home in the test's scratch folder. The
// game is neither linked nor started, so no core test reads or writes the game's save files.
#pragma once

#include <cstdio>
#include "core/CoreState.h"
#include "core/VELKCore.h"
#include "TestClock.h"

// The core object of the test program, in the place the game object takes in the program.
inline VELKCore TestCore;

// The game's number, so the asset paths lie under Data/552 as in the game's data folder.
constexpr int CoreTestNum = 552;

// Starts the core once per test program; later calls do nothing.
inline void StartCoreOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    snprintf(TestCore.home, sizeof TestCore.home, ".");
    TestCore.Begin(CoreTestNum, "VELK core test");
}
