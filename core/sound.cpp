// Sound-effect and music calls of the core, handed to the backend's sound and music code.
#include "core/VELKCore.h"
#include "core/CoreState.h"

void VELKCore::PlaySFX(int n, float pitch) { (void)n; (void)pitch; }
void VELKCore::StopMusic() {}
void VELKCore::MusicHandler() { ASys.MusicVolB = MusicVol; }
