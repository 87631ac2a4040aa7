// Bitmap-font text drawn frame by frame from the font's sprite sheet.
#include "core/VELKCore.h"
#include "core/CoreState.h"

void VELKCore::Text(float x, float y, std::string s, float align) { (void)x; (void)y; (void)s; (void)align; }
