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

// Named entries of KeyLock that more than one screen uses. A screen that keeps an entry of its
// own names it in its section below.
enum KeyLockEntry {
    LockStep = 5,        // title page: left/right; splash: hold-off that the level-set list counts down
    LockConfirm = 10,    // confirm in the menus; the play tick's flap countdown
    LockCancel = 11,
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
    void LoadMenu();
    void LockKeys();

    // ---- End-of-game splash (splash.cpp) ----
    void EndSplash();

    // ---- What several screens share (screens.cpp) ----
    bool FreshPress(int entry, float value);
    void ReleaseLatch(int entry, float value);
    void MakePlatBG();
    void AddPlatBG();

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
    void HandleDefaultScoreboards();
    void DisplayScoreboard();
    void BumblesquawkScoreDisplay(int showLives);

    // ---- Pause (pause.cpp) ----
    void Ingame();
    void PauseMenu();

    // ---- Title menu and level-set list (menu.cpp) ----
    void DoMenu();

    // ---- Options page (options.cpp) ----
    void Options();

    // ---- Name entry (nameentry.cpp) ----
    void EnterYourName();

    // ---- Bindings: defaults and the binding editor (bindings.cpp) ----
    void KeyDefaults();
    void RedefineKeys();

    // ---- Credits (credits.cpp) ----
    void Credits();
    void AddDefaultCredits();

    // ---- Settings and score files (saves.cpp) ----
    void Load();
    void Save();
};

extern MyGame ThisGame;
