// The backend object of a backend test program. In the program the core owns it; a backend test
// links neither the core nor the game, so it brings the object along itself.
#include "backend/VELK_glfw3.h"

VELKSys ASys;
