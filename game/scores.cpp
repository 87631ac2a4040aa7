// The scoreboards of the level sets.
#include "game/MyGame.h"

void MyGame::HandleDefaultScoreboards() {}
void MyGame::DisplayScoreboard() {}
void MyGame::BumblesquawkScoreDisplay(int) {}
