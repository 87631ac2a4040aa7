// The play tick and the start of a game.
#include "game/MyGame.h"

void MyGame::DoGame() {}
void MyGame::LoadGame() {}
void MyGame::EndGame(int) {}
