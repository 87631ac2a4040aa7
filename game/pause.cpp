// The pause button during play and the pause menu.
#include "game/MyGame.h"

void MyGame::Ingame() {}
void MyGame::PauseMenu() {}
