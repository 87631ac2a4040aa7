// Program entry: the game runs from the folder its executable lies in.
#include "game/MyGame.h"

// One scheduler pass of the game, for a host that drives the loop itself.
void Heartbeat() { ThisGame.KeepAlive(); }

int main(int argc, char** argv) {
    ThisGame.Launch(argc > 0 ? argv[0] : ".");
    return 0;
}
