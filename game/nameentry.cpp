// On-screen entry of the player's name.
#include "game/MyGame.h"

void MyGame::EnterYourName() {}
