// The asset loader and the loading screen: one asset per update for 120 updates, behind turning
// fans and the framework logo assembling tile by tile. The step table fixes which image slot and
// which sound number holds what; every other screen relies on it.
#include "game/MyGame.h"

constexpr int LoaderSteps = 120;

// Performs loading step n; false when the step loads nothing.
bool MyGame::LoadStep(int n) {
    switch (n) {
    case 1: LoadFont(ImgFont, "entplain.png"); break;
    case 2: LoadImg(ImgFrameworkLogo, "VELKLogo", 32); break;
    case 3: LoadImg(ImgIcons, "icons", 64); break;
    case 4: LoadImg(ImgParticles, "particles", 32); break;
    case 5: LoadSFX(SfxJingle); break;
    case 6: PlaySFX(SfxJingle, 1.0f); break;
    case 7: LoadImg(ImgOptions, "options", 32); break;
    case 8: LoadSFX(SfxCursor); break;
    case 9: LoadSFX(SfxConfirm); break;
    case 10: LoadImg(ImgMenu, "menu", 504); break;
    case 11: LoadImg(ImgLogo, "logo", 1024); break;
    case 12: CreateBuffer(ImgPlatBG, 1024); break;
    case 13: MakePlatBG(); break;
    case 20: LoadImg(ImgPlayer, "plr-32", 32); break;
    case 21: LoadImg(ImgTiles, "tiles-32", 32); break;
    case 22: LoadSFX(SfxFlap); break;
    case 23: LoadSFX(SfxSwitch); break;
    case 24: LoadSFX(SfxExit); break;
    case 25: LoadSFX(SfxDeath); break;
    case 26: LoadImg(ImgBackdropTiles, "bg-32", 32); break;
    case 27: LoadSFX(SfxFriend); break;
    case 28: CreateBuffer(ImgPlayBackdrop, 1024); break;
    case 29: LoadImg(ImgObjects, "obj-32", 32); break;
    case 30: LoadSFX(SfxKnockedOff); break;
    default: return false;
    }
    return true;
}

void MyGame::Loader() {
    bool loaded = LoadStep(LoadTo);
    LoadTo += 1;
    LoadingScreen();
    if (LoadTo > LoaderSteps && !loaded) LoadTo = 0;
}

void MyGame::LoadingScreen() {
    int L = LoadTo;
    float W = VirtualW, H = VirtualH;
    CLS(40, 0, 80);
    ResetDraw();
    SetRot(L / 4.0f);
    SetGradient(120, 0, 80, 0.35f, 0, 0, 0, 0);
    Fan(W, H, 0.85f * W);
    SetRot(-L / 3.0f);
    SetGradient(40, 0, 120, 0.35f, 0, 0, 0, 0);
    Fan(0, H, 0.85f * W);
    ResetDraw();

    if (L > 5) {
        // The 25 x 25 tiles of the logo rise into place along the diagonal, then settle at half size.
        int f = 0;
        for (int y = 0; y < 25; y++) {
            for (int x = 0; x < 25; x++) {
                int phase = 6 * L - (x + y);
                float s = Sin((float)phase);
                if (s < 0.5f) s = 0;
                SetBlend((3 * L - y) * 4 <= 200 ? 3 : 1);
                if (phase > 135) s = 0.5f;
                if (s >= 0.5f) {
                    SetSize(s);
                    DrawImg(ImgFrameworkLogo, W / 2 - 200 + 16 * x, H / 2 - 400 * s + 16 * y, f);
                }
                f++;
            }
        }
    }
    SetBlend(1);
    ResetDraw();
    Alpha(1.5f - L / 60.0f);
    Text(W / 2, H - 32, "Loading...", 1, 1);
}
