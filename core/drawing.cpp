// The drawing API: the drawing state and the draw calls that append commands to the build list.
#include "core/VELKCore.h"
#include "core/CoreState.h"

void VELKCore::ResetDraw() {}
void VELKCore::SetSize(float s) { (void)s; }
void VELKCore::SetRot(float deg) { (void)deg; }
void VELKCore::SetCol(float r, float g, float b, float a) { (void)r; (void)g; (void)b; (void)a; }
void VELKCore::Smooth(int n) { (void)n; }
void VELKCore::Rect(float x, float y, float w, float h) { (void)x; (void)y; (void)w; (void)h; }
void VELKCore::DrawImg(int img, float x, float y, int frame) { (void)img; (void)x; (void)y; (void)frame; }
