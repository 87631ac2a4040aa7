// What several screens share: the input latch every screen follows, and the tiled backdrop that
// the overlay screens (options, credits, name entry, binding editor) scroll behind themselves.
// The backdrop image is made once while loading from the icon sheet's backdrop tile.
#include "game/MyGame.h"

// ---- Input latches ----

// A press the screen may act on: the input is held and its latch entry is free.
bool MyGame::FreshPress(int entry, float value) { return value > PressedAbove && KeyLock[entry] == 0; }

// Frees the latch entry once the input has been let go.
void MyGame::ReleaseLatch(int entry, float value) {
    if (value < ReleasedBelow) KeyLock[entry] = 0;
}

// ---- Overlay backdrop ----

// A 16 x 16 grid of the icon sheet's backdrop tile in the 1024 buffer (only the tile's opaque
// pixels are copied).
void MyGame::MakePlatBG() {
    for (int x = 0; x < 16; x++)
        for (int y = 0; y < 16; y++) BufferTile(ImgPlatBG, ImgIcons, 64.0f * x, 64.0f * y, 8);
}

// Two copies of the pattern 1024 units apart, rising one unit every 32 ms over a clear colour
// that cycles through the hues. Leaves the drawing state at alpha 0.3.
void MyGame::AddPlatBG() {
    SetCLSRot(Mills() / 64, 0, 50);
    ResetDraw();
    SetAlpha(0.3f);
    int o = (Mills() / 32) % 64;
    if (o < 0) o += 64;
    DrawImg(ImgPlatBG, VirtualW / 2, VirtualH / 2 - o - 512, 0);
    DrawImg(ImgPlatBG, VirtualW / 2, VirtualH / 2 - o + 512, 0);
}
