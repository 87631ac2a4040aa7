// The title menu and the level-set list.
#include "game/MyGame.h"

// Until the title menu is built, the program starts a game of the chosen level set at once, as
// choosing a level set will.
void MyGame::DoMenu() {
    Difficulty = LevelSet();
    GameState = StateLoadGame;
    LockKeys();
}
