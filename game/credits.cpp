// The credits roll and its lines.
#include "game/MyGame.h"

void MyGame::Credits() { EmptyOverlay(); }
void MyGame::AddDefaultCredits() {}
