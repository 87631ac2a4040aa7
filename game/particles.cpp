// The particle pool: sparks, bits and score numbers.
#include "game/MyGame.h"

void MyGame::DoParticles() {}
