// The default key bindings and the binding editor.
#include "game/MyGame.h"

void MyGame::KeyDefaults() {}
void MyGame::RedefineKeys() {}
