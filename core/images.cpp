// Image calls of the core: asset paths, loading into image slots, and the software buffers.
#include "core/VELKCore.h"
#include "core/CoreState.h"

void VELKCore::LoadImg(int slot, std::string name, int size) { (void)slot; (void)name; (void)size; }

void VELKCore::TakeScreenshot() {}
