// The options page.
#include "game/MyGame.h"

void MyGame::Options() { EmptyOverlay(); }
