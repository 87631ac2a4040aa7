// The pause button over the play and the pause menu that stands in for the play while paused:
// quit, resume and the options, chosen by pointer or by the left/right steps and a confirm.
// Relies on the icon sheet for its buttons and on the ways out of the pause (screens.cpp).
#include <algorithm>
#include "game/MyGame.h"

constexpr float PauseButtonX = 32, PauseButtonY = 32;
constexpr int PauseIdleLimit = -359;   // idle updates (counted down) before the buttons slide away
constexpr int PauseSlideIn = 64, PauseSlideOut = 4, PauseSlideMax = 480;

// The pause button, faint over the play, and invisible (but still there to click) when the game
// was started with a key or a pad. Escape or Start pause too, once let go since the last pause.
void MyGame::Ingame() {
    // Once the game is ending there is nothing left to pause: the splash hands over to the menu.
    if (Ending != EndNone) return;
    ResetDraw();
    SetSize(1);
    SetCol(255, 255, 255, PointerMode == 0 ? 0.0f : 0.4f);
    if (Button(ImgIcons, PauseButtonX, PauseButtonY, IconPause) > 0) StartPause();
    float key = std::max((float)PlayKey(PlayKeyEscape), Joy(BtnStart));
    ReleaseLatch(LockPause, key);
    if (TakePress(LockPause, key)) StartPause();
}

// One button of the pause menu, drawn larger while selected; pressed by a pointer on it, or by a
// confirm while it is the selected one.
bool MyGame::PauseButton(int index, float x, float y, int frame, float confirm) {
    SetSize(PauseCursor == index ? 1.5f : 1.0f);
    bool hit = Button(ImgIcons, x, y, frame) > 0;
    if (PauseCursor == index && TakePress(LockConfirm, confirm)) {
        hit = true;
        PauseIdle = 0;
    }
    return hit;
}

void MyGame::PauseMenu() {
    float W = VirtualW, H = VirtualH;
    ResetDraw();
    SetCLSRot(Mills() / 32, 0, 40);
    Text(100, 100, "Paused!", 0);
    int by = (int)(H - 128 + PauseSlide);

    // Left alone for a while, the buttons slide off the bottom so the screen is still; a press
    // or a step brings them back.
    PauseIdle -= 1;
    PauseSlide += PauseIdle >= PauseIdleLimit ? -PauseSlideIn : PauseSlideOut;
    PauseSlide = std::clamp(PauseSlide, 0, PauseSlideMax);
    if (PointerDown > 0) PauseIdle = 0;

    ResetDraw();
    float confirm = std::max({Joy(Btn1), Joy(Btn2), Joy(BtnBack), Joy(BtnStart)});
    ReleaseLatch(LockConfirm, confirm);
    if (PauseButton(PauseResume, W / 2, by, IconPause, confirm)) ResumePlay();
    if (PauseButton(PauseQuit, W * 0.25f, by, IconQuit, confirm)) QuitFromPause();
    // The options cog: two layers turning against each other.
    CogAngle = (CogAngle + 1) % 360;
    SetRot(-CogAngle);
    bool options = PauseButton(PauseOptions, W * 0.75f, by, IconCogOuter, confirm);
    SetRot(CogAngle);
    DrawImg(ImgIcons, W * 0.75f, by, IconCogInner);
    if (options) OpenOptionsFromPause();

    // Right steps toward the options, left toward quit, wrapping round.
    for (int step : {1, -1}) {
        if (!TakePress(LockPauseStep, Joy(step > 0 ? BtnRight : BtnLeft))) continue;
        PauseCursor += step;
        PlaySFX(SfxCursor);
        PauseIdle = 0;
    }
    if (PauseCursor < PauseQuit) PauseCursor = PauseOptions;
    if (PauseCursor > PauseOptions) PauseCursor = PauseQuit;
    ReleaseLatch(LockPauseStep, std::max(Joy(BtnLeft), Joy(BtnRight)));
}
