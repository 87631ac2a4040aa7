// The floor of the render benchmark: the published render list drawn the plainest way OpenGL
// offers, to measure the renderer against. See floor.cpp.
#pragma once

#include <vector>

// Draws the render list as one frame and swaps; with `pixels` given, the frame is read back
// into it first (rows bottom first, as OpenGL gives them).
void FloorFrame(std::vector<unsigned char>* pixels);
