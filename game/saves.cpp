// The settings file and the score file.
#include "game/MyGame.h"

void MyGame::Load() {}
void MyGame::Save() {}
