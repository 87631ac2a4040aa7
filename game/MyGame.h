// The game: a one-screen cave flyer written on the framework core. One static object, ThisGame,
// runs the whole program: start-up, the tick scheduler, the screens and the save files.
#pragma once

#include <string>
#include "core/VELKCore.h"

// Screens of the game (GameState) and the overlays shown in their place (Overlay).
enum GameStates { StateMenu = 0, StateLoadMenu = 1, StateGame = 10, StateLoadGame = 11 };
enum Overlays {
    OverlayNone = 0, OverlayOptions = 1, OverlayCredits = 2, OverlayRedefineKeys = 3,
    OverlayEnterYourName = 4
};

// Named entries of Opt, the settings (0..99) and progress (100..199) numbers.
enum OptIndex {
    OptSFXVolume = 0, OptMusicVolume = 1, OptInvertY = 10, OptSwapButtons = 13, OptOverscan = 20,
    OptDebugStats = 22, OptLessMotion = 23, OptUserID = 24, OptUserIDCheck = 27, OptName = 50,
    OptPlays = 100, OptLevelSet = 101, OptWorld = 105, OptScoreUserID = 124,
    OptScoreUserIDCheck = 127
};

// Image slots and sound numbers, as the loader fills them.
enum GameImages {
    ImgPlayer = 0, ImgTiles = 1, ImgBackdropTiles = 2, ImgObjects = 3, ImgPlayBackdrop = 5,
    ImgIcons = 50, ImgFont = 51, ImgOptions = 52, ImgMenu = 53, ImgLogo = 54, ImgParticles = 55,
    ImgPlatBG = 56, ImgFrameworkLogo = 60
};
// Frames of the icon sheet (ImgIcons) that the menus, the pause screen and the backdrop draw.
enum IconFrames {
    IconPause = 0, IconQuit = 1, IconCogOuter = 3, IconCogInner = 4, IconCredits = 5,
    IconBackdropTile = 8
};
// Frames of the options sheet (ImgOptions): the option rows' icons, the list's back arrow and the
// life icon of the score display.
enum OptionIcons {
    OptIconBack = 0, OptIconSound = 1, OptIconMusic = 2, OptIconScreen = 3, OptIconController = 7,
    OptIconStick = 8, OptIconLife = 9, OptIconName = 10, OptIconMotion = 11, OptIconStats = 22
};
enum GameSounds {
    SfxFlap = 1, SfxSwitch = 2, SfxExit = 3, SfxDeath = 4, SfxFriend = 5, SfxKnockedOff = 6,
    SfxJingle = 95, SfxConfirm = 98, SfxCursor = 99
};

constexpr int LevelRowWidth = 60;      // cells to a row of LevelMap, whatever the cave's width
constexpr int LevelRows = 125;         // live rows 0..24, previous 50..74, next 100..124
constexpr int LevelCellSize = 10;      // floats per cell
constexpr int ParticleCount = 256;
constexpr int ParticleSize = 10;
constexpr int CreditLineCount = 1024;
constexpr int PointerSlotCount = 10;   // pointer records the input calls read, slot 0 the mouse

// Named entries of KeyLock that more than one screen uses. A screen that keeps an entry of its
// own names it in its section below.
enum KeyLockEntry {
    LockStep = 5,        // title page: left/right; splash: hold-off that the level-set list counts down
    LockConfirm = 10,    // confirm in the menus; the play tick's flap countdown
    LockCancel = 11,
    LockClose = 15,      // the overlays' close keys: Back/Select on the options, the credits' keys
    LockPause = 98,      // the pause key during play
    LockEscape = 99
};

// The latch idiom every screen follows: an input counts as pressed above 0.5 and as released
// below 0.3, and a screen acts on a press only while its latch entry is 0.
constexpr float PressedAbove = 0.5f;
constexpr float ReleasedBelow = 0.3f;

class MyGame : public VELKCore {
public:
    // ---- Shared members ----
    int GameState;
    int Overlay;
    int Paused;
    int MenuPage;
    int Difficulty;
    float LogoZoom;
    float VirtualW, VirtualH;
    float TimeScale;
    int UpdateMills, LastUpdateMills;
    int PointerDown;
    int PointerMode;
    int CogAngle;
    int Ending;
    int EndReason;
    int EndTimer;
    int KeyLock[100];
    int TouchLock[100];
    int Opt[200];
    float LevelMap[LevelRows * LevelRowWidth * LevelCellSize];
    float PlayState[1024];
    float Particles[(ParticleCount + 4) * ParticleSize];
    int Scoreboards[22000];
    std::string CreditLines[CreditLineCount];

    // ---- Entry, start-up and scheduler (game.cpp) ----
    void Launch(const char* path);
    void Startup(const char* path);
    void SetHome(const char* path);
    void GameLoop();
    void KeepAlive();
    void Update();
    void Render();
    void LoopTarget();
    void FlushGame();
    void LoadMenu();
    void LockKeys();

    // ---- End-of-game splash (splash.cpp) ----
    void EndSplash();

    // ---- What several screens share (screens.cpp) ----
    bool FreshPress(int entry, float value);
    void ReleaseLatch(int entry, float value);
    bool FreshTouch(int entry, bool down);
    void ReleaseTouch(int entry, bool down);
    void MakePlatBG();
    void AddPlatBG();
    void ReleaseTouches();
    void OpenOptions(bool afresh);
    void CloseOptions();
    void OpenNameEntry();
    void CloseNameEntry();
    void OpenBindingEditor();
    void CloseBindingEditor();

    // ---- Loader (loader.cpp) ----
    void Loader();
    bool LoadStep(int n);
    void LoadingScreen();

    // ---- Cave generator and tile model (cave.cpp) ----

    // ---- Play tick (play.cpp) ----
    void DoGame();
    void LoadGame();
    void EndGame(int reason);

    // ---- Friends, trail and hazard chains (friends.cpp) ----

    // ---- Particles (particles.cpp) ----
    void DoParticles();

    // ---- Scoreboards and score display (scores.cpp) ----
    int PanelSlide, PanelTimer, PanelPage;   // the scoreboard panel beside the level-set list
    void HandleDefaultScoreboards();
    void DisplayScoreboard();
    void BumblesquawkScoreDisplay(int showLives);

    // ---- Pause (pause.cpp) ----
    static constexpr int EndQuit = -1;       // the reason a game quit from the pause menu ends with
    static constexpr int LockPauseStep = 1;  // KeyLock entry of the pause menu's left/right steps
    int PauseCursor;   // selected pause button: 0 quit, 1 resume, 2 options
    int PauseSlide;    // how far the pause buttons are pushed down, 0..480 canvas units
    int PauseIdle;     // counts down while nothing is pressed; back to 0 on a press or a step
    void Ingame();
    void PauseMenu();
    void StartPause();
    bool PauseButton(int index, float x, float y, int frame, float confirm);

    // ---- Title menu and level-set list (menu.cpp) ----
    static constexpr int LockRepeatGap = 6;  // level-set list: updates between repeated steps
    static constexpr int TouchAny = 0;       // TouchLock entry of all pointers at once (the list)
    int MenuCursor;    // highlighted title button: -2 Credits, -1 Quit, 0 Start, 1 Options
    float ListY;       // y of the level-set list's first row, eased toward its resting place
    void DoMenu();
    void Menu_Background();
    void Menu_Start();
    void TitleButton(int id, float confirm);
    void DrawTitleButton(int id, float x, float y, float r, float s);
    void TitleAction(int id);
    void MoveTitleCursor(int id);
    void Menu_Default(const std::string& items);
    void ShowLevelSets();
    void ShowTitlePage();
    void OpenCredits();
    void StartGame();

    // ---- Options page (options.cpp) ----
    static constexpr int LockOptionCursor = 0;   // the up/down step of the cursor
    static constexpr int LockOptionRow = 2;      // the rows' confirm and pointer; -1 while dragging
    int OptionRowY;       // layout y of the next row before scrolling; also the row's hue
    int OptionScroll;     // added to every row's layout y; moved by the auto scroll and by drags
    int OptionCursor;     // selected slider or two-state row (the name entry's cell while it shows)
    int OptionRowCount;   // slider and two-state rows laid out so far in this update
    int DragLastY;        // pointer y at the previous update of a drag
    // Where the common part of a slider or two-state row put it, and what touched it.
    struct OptionRowPlace {
        float x, y;
        bool drawn, selected, touched;
    };
    void Options();
    void OptionsList();
    void AddOptionLabel(const std::string& label);
    int AddLinearOption(int opt, int icon, const std::string& label, int max);
    int AddToggleOption(int opt, int icon, const std::string& label, const std::string& text0,
                        const std::string& text1);
    OptionRowPlace BeginOptionRow(int icon, const std::string& label);
    void EndOptionRow();
    float OptionConfirm();
    void ReleaseOptionRow();
    void SelectOptionRow(const OptionRowPlace& row);

    // ---- Name entry (nameentry.cpp) ----
    static constexpr int LockNameRepeat = 0;   // updates until a held up/down changes the character again
    static constexpr int LockNameStep = 1;     // left/right between the cells
    static constexpr int LockNameGap = 2;      // the next repeat's wait, shorter each time
    static constexpr int LockNameAction = 11;  // next cell, delete and finish
    void EnterYourName();
    std::string ShowName();
    void PickNameCharacter(int cell);
    void EditNameCells();

    // ---- Bindings: defaults and the binding editor (bindings.cpp) ----
    static constexpr int LockRedefNav = 0;       // the editor's navigation keys
    static constexpr int LockRedefCapture = 66;  // capture state: 0 idle, 1 waiting for release, 2 capturing
    int RedefRow;            // selected row: -2 Save, -1 Test, 0..4 the rows of the pad
    int RedefColumn;         // selected column within the row
    int RedefLockCount;      // capture updates left that lock the inputs after reading them
    int RedefCaptureTimer;   // updates left for the capture
    int RedefTestTimer;      // updates left of the test mode
    void KeyDefaults();
    void RedefineKeys();
    int RedefSelection();
    void DrawPad(float cx, float by, int selected);
    void CaptureBinding(int selected);
    void RedefIdle(float cx, float by, int selected);
    void DrawRedefButton(float cx, float y, const char* text, bool lit, float textG2);
    void ShowBindings(float by, int selected);
    void ShowCountdowns();
    void ShowSticks(float cx, float by);

    // ---- Credits (credits.cpp) ----
    int CreditLast;       // index of the last line in use, -1 for none
    float CreditScroll;   // roll offset: 0 at the start, falling while the roll shows
    void Credits();
    void AddCredits(const std::string& line);
    void AddDefaultCredits();
    void CloseCredits();
    void DrawCreditWeb();
    void DrawCreditLines();

    // ---- Settings and score files (saves.cpp) ----
    void Load();
    void Save();
    std::string ScoreFileName();   // "Save_552_<title>.sav", safe whatever the title holds
};

extern MyGame ThisGame;
