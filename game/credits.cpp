// The credits roll and its lines.
#include "game/MyGame.h"

void MyGame::Credits() {}
void MyGame::AddDefaultCredits() {}
