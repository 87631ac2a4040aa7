// The end-of-game splash: two counter-turning squares and a two-word caption over whatever the
// screens drew, growing while a game ends, handing over to the menu after 120 updates and
// fading out over it. Every update it shows, it keeps all input latched.
#include "game/MyGame.h"

constexpr int HandOverAfter = 120;   // updates of the growing splash before the menu comes back
// What the splash leaves in the level-set list's repeat count: a direction held through it steps
// the list only this many updates after the splash has gone.
constexpr int ListHoldOff = 50;

void MyGame::EndSplash() {
    if (Ending != EndNone) {
        EndTimer++;
        if (EndTimer > HandOverAfter) GameState = StateLoadMenu;
    }
    if (Ending == EndNone && EndTimer > 0) {
        EndTimer -= 3;
        if (EndTimer < 0) EndTimer = 0;
    }
    if (EndTimer <= 0) return;

    ResetDraw();
    int t = EndTimer;
    float s = 2.0f * t, r = 3.0f * t, a = t / 80.0f + 0.1f;
    if (a > 0.4f) a = 0.4f;
    if (s > 120) s = 120;
    if (Opt[OptLessMotion] == 1) {
        s = 240;
        r = 360;
        a = 0.4f;
    }
    float cx = VirtualW / 2, cy = VirtualH / 2;
    const char* first = EndReason == EndQuit ? "Quit" : "Game";
    const char* second = EndReason == EndQuit ? "Game" : "Over";
    LockKeys();
    KeyLock[LockStep] = ListHoldOff;

    SetCol(128, 128, 0, a);
    SetRot(Ending != EndNone ? r : 360 - r);
    Rect(cx, cy, 12 * s, 12 * s);
    SetCol(128, 64, 0, a);
    SetRot(Ending != EndNone ? -r : r - 360);
    Rect(cx, cy, 10 * s, 10 * s);
    SetCol(0, 0, 0, a);
    SetRot(0);
    Rect(cx, cy, 8 * s, 8 * s);

    ResetDraw();
    SetSize(1.5f);
    float o = (EndTimer - 20) * 32.0f;
    if (o > 0) o = 0;
    if (Opt[OptLessMotion] == 1) o = 0;
    Text(VirtualW * 0.4f - o, VirtualH / 2 - 24, first, 1);
    Text(VirtualW * 0.6f + o, VirtualH / 2 + 24, second, 1);
}
