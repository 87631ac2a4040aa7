// The start of a game test program: the stepped clock, and a one-time start of the game (window,
// OpenGL context, OpenAL, default settings and bindings) in the test's own scratch folder. The
// display and the audio driver come from the environment (scripts/test.sh runs everything under
// Xvfb with OpenAL Soft's null driver).
#pragma once

#include <filesystem>
#include <string>
#include "core/CoreState.h"
#include "game/MyGame.h"
#include "TestClock.h"

// Starts the game once per test program: the start-up order up to the main loop, with the home
// folder set to the current (scratch) folder. Every run is a first start: the settings and score
// files an earlier run left there go first. Later calls do nothing.
inline void StartGameOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    for (auto& e : std::filesystem::directory_iterator(".")) {
        std::string name = e.path().filename().string();
        if (name == "Settings.sav" || (name.rfind("Save_", 0) == 0 && e.path().extension() == ".sav"))
            std::filesystem::remove(e.path());
    }
    ThisGame.Startup("./bumblesquawk");
}
