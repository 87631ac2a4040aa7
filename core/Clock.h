// The one source of time for the framework: a monotonic millisecond counter behind Mills, the
// wall clock behind the date and time helpers, and the sleep behind Rest. Tests swap the three
// functions to step time exactly; the program keeps the real ones.
#pragma once

#include <ctime>

struct ClockSource {
    long long (*MonotonicMs)();   // milliseconds from any fixed origin; never goes back on its own
    time_t (*WallTime)();         // seconds since the epoch, converted to local time by the helpers
    void (*Sleep)(int ms);        // blocks for ms milliseconds
};

extern ClockSource VELKClock;

// The real clocks, for a test that wants to put them back.
long long RealMonotonicMs();
time_t RealWallTime();
void RealSleep(int ms);
