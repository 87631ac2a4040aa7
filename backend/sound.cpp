// Sound effects: one OpenAL buffer per effect slot, played on the rotating sources.
#include "backend/BackendState.h"

void VELKSys::ReleaseSoundBuffers() {}
