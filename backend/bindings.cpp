// Virtual buttons, their bindings and the display names of keys and pad controls.
#include "backend/BackendState.h"

void VELKSys::InitKeyNames() {
    for (int n = 0; n < KeyNames; n++) KeyName[n] = "???";
}
