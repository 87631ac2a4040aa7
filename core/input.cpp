// Input calls of the core: play keys, virtual buttons, sticks, pointers and hit areas.
#include "core/VELKCore.h"
#include "core/CoreState.h"

int VELKCore::mdall() { return 0; }
