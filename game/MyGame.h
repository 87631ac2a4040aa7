// The game: a one-screen cave flyer written on the framework core. One static object, ThisGame,
// runs the whole program: start-up, the tick scheduler, the screens and the save files.
#pragma once

#include <string>
#include "core/VELKCore.h"

// The game's number: its assets lie in Data/552, and its score file and screenshots carry it.
constexpr int GameNumber = 552;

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
// Frames of the options sheet (ImgOptions): the option rows' icons and the list's back arrow.
enum OptionIcons {
    OptIconBack = 0, OptIconSound = 1, OptIconMusic = 2, OptIconScreen = 3, OptIconController = 7,
    OptIconStick = 8, OptIconName = 10, OptIconMotion = 11, OptIconStats = 22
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
constexpr int LatchEntries = 100;      // entries of KeyLock and of TouchLock
constexpr float PressedAbove = 0.5f;
constexpr float ReleasedBelow = 0.3f;

// A held input that repeats: a step at once, then the next after `first` updates, each wait
// `faster` updates shorter than the one before, down to a step every `fastest` updates. The
// updates left until the next step and the wait after it are kept in two KeyLock entries.
struct KeyRepeat {
    int countEntry, gapEntry;
    int first, faster, fastest;
};

class MyGame : public VELKCore {
public:
    // Why a game ends, as Ending and EndReason hold it; EndNone while no game is ending.
    enum GameEnd { EndNone = 0, EndLivesLost = 1, EndQuit = -1 };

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
    int KeyLock[LatchEntries];
    int TouchLock[LatchEntries];
    int Opt[200];
    float LevelMap[LevelRows * LevelRowWidth * LevelCellSize];
    float PlayState[1024];
    float Particles[ParticleCount * ParticleSize];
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

    // ---- End-of-game splash (splash.cpp) ----
    void EndSplash();

    // ---- What several screens share (screens.cpp) ----
    void LockKeys();
    bool TakePress(int entry, float value, float above = PressedAbove);
    void ReleaseLatch(int entry, float value);
    bool TakeTouch(int entry, bool down);
    void ReleaseTouch(int entry, bool down);
    bool RepeatStep(const KeyRepeat& r, bool held);
    void RepeatCount(const KeyRepeat& r, bool idle);
    void ReleaseTouches();
    void MakePlatBG();
    void AddPlatBG();

    // ---- Ways between the screens (screens.cpp) ----
    void ShowLevelSets();
    void ShowTitlePage();
    void StartGame();
    void EndGame(int reason);
    void LoadMenu();
    void StartPause();
    void ResumePlay();
    void QuitFromPause();
    void OpenOptionsFromTitle();
    void OpenOptionsFromPause();
    void CloseOptions();
    void BackFromOptions();
    void OpenNameEntry();
    void CloseNameEntry();
    void OpenBindingEditor();
    void CloseBindingEditor();
    void OpenCredits();
    void CloseCredits();
    void QuitProgram();

    // ---- Loader (loader.cpp) ----
    void Loader();
    bool LoadStep(int n);
    void LoadingScreen();

    // ---- Cave generator and tile model (cave.cpp) ----
    // Field 0 of a cell. A switch in queue place q (1..5) is the pair 10 q + 6, 10 q + 7: the
    // active one is 16/17, the waiting ones 26/27 .. 56/57, a pressed one 6/7.
    enum TileCode {
        TileAir = 0, TileHazard = 1, TileStartPad = 2, TileStartPadBody = 3, TileExitPad = 4,
        TileExitPadBody = 5, TilePressed = 6, TilePressedRight = 7, TileChain = 11, TileSwitch = 16,
        TileSwitchRight = 17, TileFriend = 20, TileCorridor = 60, TileClearing = 62
    };
    enum CellField { CellCode = 0, CellAngle = 5, CellTurn = 6, CellPieces = 7 };
    // Row blocks of LevelMap: the live cave, the previous one, the next one waiting to scroll in.
    enum CaveBlock { LiveRows = 0, PreviousRows = 50, NextRows = 100, BlockRows = 50 };
    // Slots of PlayState that hold one thing all along.
    enum PlaySlot {
        PlayerX = 1, PlayerY = 2, SpeedX = 3, SpeedY = 4, Facing = 5, LandTimer = 7, FlapAnim = 8,
        FlapSpeed = 14, Gravity = 15, FlapLockTicks = 16, MotionFactor = 18,
        Score = 50, Lives = 51, ShownScore = 52, SwitchesPressed = 55, ScrollIn = 56, Frozen = 57,
        Level = 59, LevelW = 61, LevelH = 62, TileSize = 63, DrawScale = 64, BonusTimer = 65,
        FollowerCount = 66, RunAnim = 88, BackdropScroll = 89
    };
    static constexpr int CaveWidth = 50, CaveHeight = 25, CaveTileSize = 16;
    static constexpr int SwitchCount = 5, FriendCount = 3;
    // Three rows of slots serve two phases in turn. While GetLev builds a cave they are its
    // scratch, switch k (0..4) at + k of each row, and GetLev clears them when it is done; in play
    // the same rows hold the followers and the friends, place or friend n (1..3) at + n.
    enum GeneratorSlot { SwitchX = 70, SwitchY = 80, SwitchOrder = 90 };
    enum PlayRecordSlot { Followers = SwitchX, FriendX = SwitchY, FriendY = SwitchOrder };
    static_assert(SwitchX + SwitchCount <= SwitchY && SwitchY + SwitchCount <= RunAnim &&
                  BackdropScroll + 1 <= SwitchOrder, "the rows keep clear of each other and of the rest");
    static_assert(FriendCount < SwitchCount, "friends 1..3 fit in a row of five");
    static constexpr int FramesPerWorld = 12;   // tiles, backdrop tiles, chain pieces per world
    void GetLev();
    void Put(int x, int y, int code);
    int isAt(int x, int y);
    int Solid(int x, int y);
    int Solid2(int x, int y);
    void Clearing(int x, int y);
    float* CellAt(int x, int y, int block);
    bool InCave(int x, int y);
    int CaveW();
    int CaveH();
    int World();
    void HazardStroke(int len, int x, int y, int dir);
    void BasePass();
    void PlaceSwitches();
    void DigCorridor(int pass);
    void DigCells(int x0, int x1, int y0, int y1);
    float* ZoneSearch(int zone, bool wanted);
    bool AllCorridor(int x, int y, int r);
    void PlaceChain(float* cell);

    // ---- Play tick (play.cpp) ----
    // What every step of one tick shares: the canvas point of cell (0, 0), the player's canvas
    // point at the start of the tick, the score multiplier, whether something deadly touched, and
    // whether the tick only draws the play as it stands.
    struct PlayView {
        float ox, oy, px, py;
        int multiplier;
        bool contact;
        bool still;
    };
    static constexpr int LockFlap = LockConfirm;   // the flap countdown, a flap only at 0 or below
    static constexpr int ScrollFlapLock = 1000;    // no flap while the next cave scrolls in
    void DoGame();
    void ShowQuitGame();
    void PlayTick(bool still);
    void LoadGame();
    void Gimme(int points, float x, float y);
    void Gimme(int points, float x, float y, float hue);
    PlayView Geometry();
    void DrawBackdrop();
    void CavePass(PlayView& v);
    void Collide(PlayView& v);
    void LandingEffects(const PlayView& v, int hit);
    void PressSwitch(const PlayView& v);
    void SparkRing(float x, float y);
    void DrawPlayer(const PlayView& v);
    void Controls();
    void ScrollStep(const PlayView& v);
    void Die(PlayView& v);
    void DrawSurroundings(const PlayView& v);

    // ---- Friends, trail and hazard chains (friends.cpp) ----
    static constexpr int TrailLength = 100;   // the player's last positions, newest at 99
    static constexpr float OffScreen = -256;  // a trail point or friend off screen
    float TrailX[TrailLength], TrailY[TrailLength];
    void NoTrail();
    void Trail(const PlayView& v);
    void FriendCell(const PlayView& v, int x, int y, float sx, float sy, int friendNum);
    void DrawFriends();
    void Pickup(const PlayView& v, int x, int y);
    void WalkFollowers();
    void FallingFriends();
    void Chains(PlayView& v);
    void ChainPiece(PlayView& v, float qx, float qy);

    // ---- Particles (particles.cpp) ----
    // Fields of a Particle record; a bouncing particle keeps its floor where the others spin.
    enum ParticleField {
        PartType = 0, PartX = 1, PartY = 2, PartSpeedX = 3, PartSpeedY = 4, PartAngle = 5,
        PartSpin = 6, PartFloor = 6, PartLife = 7, PartHue = 8, PartFrame = 9
    };
    enum ParticleType {
        ParticleFree = 0, ParticleDrift = 1, ParticleFall = 2, ParticleBounce = 3, ParticlePopup = 99
    };
    void ThrowParticle(float x, float y, float hue, int row, int type, float angle, float speed);
    float* FreeParticle();
    void DoParticles();

    // ---- Scoreboards and score display (scores.cpp) ----
    int PanelSlide, PanelTimer, PanelPage;   // the scoreboard panel beside the level-set list
    // The board of level set w is the 20 ints from ScoreboardStride x w: the best five, best
    // first, then the last five, newest first.
    enum ScoreboardLayout { ScoreboardStride = 20, Top5 = 0, Last5 = 5, BoardPlaces = 5 };
    int LevelSet();
    int* Scoreboard();
    void HandleDefaultScoreboards();
    void DisplayScoreboard();
    void BumblesquawkScoreDisplay(int showLives);

    // ---- Pause (pause.cpp) ----
    static constexpr int LockPauseStep = 1;  // KeyLock entry of the pause menu's left/right steps
    enum PauseButtonId { PauseQuit = 0, PauseResume = 1, PauseOptions = 2 };
    int PauseCursor;   // selected pause button
    int PauseSlide;    // how far the pause buttons are pushed down, 0..480 canvas units
    int PauseIdle;     // counts down while nothing is pressed; back to 0 on a press or a step
    void Ingame();
    void PauseMenu();
    bool PauseButton(int index, float x, float y, int frame, float confirm);

    // ---- Title menu and level-set list (menu.cpp) ----
    static constexpr int LockRepeatGap = 6;  // level-set list: the wait after its next repeated step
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
    static constexpr int RowSave = -2, RowTest = -1;   // the two rows above the pad's rows 0..4
    int RedefRow;            // selected row: Save, Test or a row of the pad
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
    void DrawRedefButton(float x, float y, const char* text, bool lit, float bottomGreen);
    void ShowBindings(float by, int selected);
    void ShowCountdowns();
    void ShowSticks(float cx, float by);

    // ---- Credits (credits.cpp) ----
    int CreditLast;       // index of the last line in use, -1 for none
    float CreditScroll;   // roll offset: 0 at the start, falling while the roll shows
    void Credits();
    void AddCredits(const std::string& line);
    void AddDefaultCredits();
    void DrawCreditWeb();
    void DrawCreditLines();

    // ---- Settings and score files (saves.cpp) ----
    void Load();
    void Save();
    std::string ScoreFileName();   // "Save_552_<title>.sav", safe whatever the title holds
};

extern MyGame ThisGame;

// The screens that one update runs. The dispatcher reaches them through this table, not by name,
// so that a test can put stand-ins in their place and see in which order they run.
struct ScreenCalls {
    void (*DoMenu)(MyGame& g);
    void (*LoadMenu)(MyGame& g);
    void (*DoGame)(MyGame& g);
    void (*ShowQuitGame)(MyGame& g);
    void (*Ingame)(MyGame& g);
    void (*PauseMenu)(MyGame& g);
    void (*LoadGame)(MyGame& g);
    void (*Options)(MyGame& g);
    void (*Credits)(MyGame& g);
    void (*RedefineKeys)(MyGame& g);
    void (*EnterYourName)(MyGame& g);
    void (*DoParticles)(MyGame& g);
};

extern ScreenCalls Screens;
