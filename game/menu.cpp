// The title menu, the level-set list and the tiled backdrop of the overlay screens.
#include "game/MyGame.h"

void MyGame::DoMenu() {}

// The overlay backdrop: a 16 x 16 grid of the icon sheet's backdrop tile in the 1024 buffer,
// made once while loading (only the tile's opaque pixels are copied).
void MyGame::MakePlatBG() {
    for (int x = 0; x < 16; x++)
        for (int y = 0; y < 16; y++) BufferTile(ImgPlatBG, ImgIcons, 64.0f * x, 64.0f * y, 8);
}
