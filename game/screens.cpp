// What several screens share: the input latches and the held-key repeat every screen follows,
// every way into and out of a screen or an overlay, and the tiled backdrop that the overlay
// screens (options, credits, name entry, binding editor) scroll behind themselves. The backdrop
// image is made once while loading from the icon sheet's backdrop tile.
#include <algorithm>
#include "game/MyGame.h"

// ---- Input latches ----

static bool Entry(int entry) { return entry >= 0 && entry < LatchEntries; }

static bool Free(const int* locks, int entry) { return Entry(entry) && locks[entry] == 0; }

static void Release(int* locks, int entry) {
    if (Entry(entry)) locks[entry] = 0;
}

// A press the screen acts on: the input is held above `above` and its latch entry is free. The
// press is taken at once, so it acts only once until the input has been let go.
bool MyGame::TakePress(int entry, float value, float above) {
    if (!(value > above) || !Free(KeyLock, entry)) return false;
    KeyLock[entry] = 1;
    return true;
}

// Frees the latch entry once the input has been let go.
void MyGame::ReleaseLatch(int entry, float value) {
    if (value < ReleasedBelow) Release(KeyLock, entry);
}

// The same for pointers, whose latches are the entries of TouchLock.
bool MyGame::TakeTouch(int entry, bool down) {
    if (!down || !Free(TouchLock, entry)) return false;
    TouchLock[entry] = 1;
    return true;
}

void MyGame::ReleaseTouch(int entry, bool down) {
    if (!down) Release(TouchLock, entry);
}

// Every latch taken: an input still held when a screen acts or hands over does nothing more.
void MyGame::LockKeys() {
    for (int n = 0; n < LatchEntries; n++) {
        KeyLock[n] = 1;
        TouchLock[n] = 1;
    }
}

// Frees the latch of every pointer slot that is up; slot p's latch is TouchLock[p + 1].
void MyGame::ReleaseTouches() {
    for (int p = 0; p < PointerSlotCount; p++) ReleaseTouch(p + 1, TouchDown(p) != 0);
}

// ---- Held-key repeat ----

// A step of the held input, when the count to it has run out.
bool MyGame::RepeatStep(const KeyRepeat& r, bool held) {
    if (!Entry(r.countEntry) || !Entry(r.gapEntry)) return false;
    int& count = KeyLock[r.countEntry];
    int& gap = KeyLock[r.gapEntry];
    if (!held || count > 0) return false;
    count = gap;
    gap -= r.faster;
    return true;
}

// One update of the count; let go (idle), the next step comes at once and the waits start over.
void MyGame::RepeatCount(const KeyRepeat& r, bool idle) {
    if (!Entry(r.countEntry) || !Entry(r.gapEntry)) return;
    int& count = KeyLock[r.countEntry];
    int& gap = KeyLock[r.gapEntry];
    count = std::max(count - 1, 0);
    gap = std::max(gap, r.fastest);
    if (idle) {
        count = 0;
        gap = r.first;
    }
}

// ---- Ways between the screens ----
// Every way into and out of a screen or an overlay: each sets the state or the overlay, plays its
// sound and locks the keys, in the order the player hears and sees it.

// The title page's Start opens the level-set list.
void MyGame::ShowLevelSets() {
    MenuPage = 1;
    LockKeys();
    PlaySFX(SfxConfirm, 1.0f);
}

// The list's back arrow or a back key returns to the title page.
void MyGame::ShowTitlePage() {
    MenuPage = 0;
    LockKeys();
    PlaySFX(SfxConfirm);
}

// Starts a game of the selected level set. Started with a key or a pad button, the pause button
// stays invisible during the play and the mouse pointer leaves the window.
void MyGame::StartGame() {
    PlaySFX(SfxConfirm);
    GameState = StateLoadGame;
    Difficulty = Opt[OptLevelSet];
    PointerMode = 1;
    if (Joy(Btn1) > PressedAbove || Joy(BtnStart) > PressedAbove) {
        PointerMode = 0;
        BumpCursor();
    }
    LockKeys();
}

// A game ends once, for the first reason given; the splash takes over from here.
void MyGame::EndGame(int reason) {
    if (Ending != EndNone) return;
    Ending = reason;
    EndReason = reason;
    EndTimer = 0;
}

// After the splash, back to the menu: the finished game's score on its board, both files saved,
// and the jingle in place of the music.
void MyGame::LoadMenu() {
    HandleDefaultScoreboards();
    Save();
    StopMusic();
    PlaySFX(SfxJingle, 1.0f);
    Ending = EndNone;
    GameState = StateMenu;
}

// The pause menu stands in for the play with its Resume button selected.
void MyGame::StartPause() {
    Paused = 1;
    PauseCursor = PauseResume;
    LockKeys();
}

void MyGame::ResumePlay() {
    Paused = 0;
    PlaySFX(SfxConfirm, 1);
    LockKeys();
}

// Out of the pause into the end of the game: the play comes back, standing still under the
// "Quit" "Game" splash until the splash hands over to the menu.
void MyGame::QuitFromPause() {
    ResumePlay();
    EndGame(EndQuit);
}

// From the title menu the options open afresh at their first row, the debug row showing whether
// the F1 line is on now, with the confirm at a pitch of its own each time.
void MyGame::OpenOptionsFromTitle() {
    Opt[OptDebugStats] = DebugMode;
    OptionCursor = 0;
    OptionScroll = 0;
    Overlay = OverlayOptions;
    LockKeys();
    PlaySFX(SfxConfirm);
}

// From the pause menu they come back as the player left them, with the confirm at pitch 1 like
// the pause menu's other buttons.
void MyGame::OpenOptionsFromPause() {
    Overlay = OverlayOptions;
    LockKeys();
    PlaySFX(SfxConfirm, 1);
}

// Back to the screen under the options (title menu or pause menu), keeping every change. Escape
// closes them without a sound, and the Back row has sounded its own press.
void MyGame::CloseOptions() {
    Overlay = OverlayNone;
    LockKeys();
    Save();
}

// The Back/Select button closes them with the confirm.
void MyGame::BackFromOptions() {
    CloseOptions();
    PlaySFX(SfxConfirm);
}

// The name entry starts on its first cell; the options page is saved on the way.
void MyGame::OpenNameEntry() {
    Overlay = OverlayEnterYourName;
    LockKeys();
    Save();
    OptionCursor = 0;
}

// The name entry hands its cursor back to the options page on the page's first row.
void MyGame::CloseNameEntry() {
    OptionCursor = 0;
    Overlay = OverlayOptions;
    LockKeys();
}

// The binding editor opens with its Test button selected.
void MyGame::OpenBindingEditor() {
    Overlay = OverlayRedefineKeys;
    RedefRow = RowTest;
    RedefColumn = 0;
    LockKeys();
    Save();
}

// Back to the options page as the player left it, the bindings saved.
void MyGame::CloseBindingEditor() {
    Overlay = OverlayOptions;
    Save();
    LockKeys();
}

void MyGame::OpenCredits() {
    Overlay = OverlayCredits;
    LockKeys();
    PlaySFX(SfxConfirm);
}

void MyGame::CloseCredits() {
    Overlay = OverlayNone;
    LockKeys();
    PlaySFX(SfxConfirm);
}

// The title menu's Quit and Escape end the program after this pass of the loop.
void MyGame::QuitProgram() { GameBreak = 1; }

// ---- Overlay backdrop ----

// A 16 x 16 grid of the icon sheet's backdrop tile in the 1024 buffer (only the tile's opaque
// pixels are copied).
void MyGame::MakePlatBG() {
    for (int x = 0; x < 16; x++)
        for (int y = 0; y < 16; y++) BufferTile(ImgPlatBG, ImgIcons, 64.0f * x, 64.0f * y, IconBackdropTile);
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
