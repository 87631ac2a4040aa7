// File-level state of the core shared by its source files (the canvas figures, the rate counters,
// the ring position and the generator state) and the backend object it owns. Core code and tests
// include this; the game never does.
#pragma once

#include "backend/VELK_glfw3.h"
#include <csignal>
#include <string>
#include "core/Clock.h"

class VELKCore;

extern VELKSys ASys;

extern int UpdateCountLive, RenderCountLive;
extern int rw2, rh2;
extern int iBump;
extern float ViewScale;
extern long long GameStartTime;
extern int DebugToggle, ScreenshotToggle;
extern volatile sig_atomic_t EndSignalled;   // 1 once a signal asked the program to end
extern int TempstrUse;
extern int jRand_Seed, jRand_Bit, jRand_Plus, jRand_Count, jRand_Out, jRand_tSeed;
extern const char jRand_Txt[257];

// Loads a PNG asset into an image slot, logging "<label> : <name> " first (images.cpp).
void LoadPicture(VELKCore& core, const char* label, int slot, std::string name, int size);

// The game asks to fill the slot again: a missing picture there will be logged anew (drawing.cpp).
void ForgetMissingImage(int slot);
