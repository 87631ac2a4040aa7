// The title menu and the level-set list.
#include "game/MyGame.h"

void MyGame::DoMenu() {}
