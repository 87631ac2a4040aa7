// A clock the test steps by hand, put in place of the framework's real one (core/Clock.h): the
// millisecond counter, the wall time the date helpers read and the sleep all come from here.
#pragma once

#include "core/Clock.h"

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
