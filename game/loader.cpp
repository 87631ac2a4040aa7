// The asset loader and the loading screen, one step per update.
#include "game/MyGame.h"

void MyGame::Loader() {}
