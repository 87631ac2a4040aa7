// The game's spine: the home folder, the start-up order, the main loop, the tick scheduler,
// one update and one render, the screen dispatcher with its table of screens and the reset of
// the game state. Everything reaches the platform through the core.
#include <climits>
#include <cstdio>
#include <cstring>
#include "game/MyGame.h"

MyGame ThisGame;

// Each entry calls the screen it is named after.
static ScreenCalls GameScreens() {
    ScreenCalls s;
    s.DoMenu = [](MyGame& g) { g.DoMenu(); };
    s.LoadMenu = [](MyGame& g) { g.LoadMenu(); };
    s.DoGame = [](MyGame& g) { g.DoGame(); };
    s.ShowQuitGame = [](MyGame& g) { g.ShowQuitGame(); };
    s.Ingame = [](MyGame& g) { g.Ingame(); };
    s.PauseMenu = [](MyGame& g) { g.PauseMenu(); };
    s.LoadGame = [](MyGame& g) { g.LoadGame(); };
    s.Options = [](MyGame& g) { g.Options(); };
    s.Credits = [](MyGame& g) { g.Credits(); };
    s.RedefineKeys = [](MyGame& g) { g.RedefineKeys(); };
    s.EnterYourName = [](MyGame& g) { g.EnterYourName(); };
    s.DoParticles = [](MyGame& g) { g.DoParticles(); };
    return s;
}

ScreenCalls Screens = GameScreens();

static const char* const GameName = "Bumblesquawk Zib - Beta2";
static const char* const ScrambleKeyword = "Five quick Zebras jump over 42 lazy Dogs now.";

// ---- Start-up ----

void MyGame::SetHome(const char* path) {
    const char* cut = nullptr;
    for (const char* p = path; *p; p++)
        if (*p == '\\' || *p == '/') cut = p;
    if (!cut) {
        snprintf(home, sizeof home, ".");
        return;
    }
    int len = (int)(cut - path);
    if (len > (int)sizeof home - 1) len = (int)sizeof home - 1;
    snprintf(home, sizeof home, "%.*s", len, path);
}

void MyGame::Startup(const char* path) {
    SetHome(path);
    Begin(GameNumber, GameName);
    GameVersion = 1;
    SetKeyword(ScrambleKeyword);
    Smooth(0);
    memset(Opt, 0, sizeof Opt);
    Opt[OptSFXVolume] = 7;
    Opt[OptMusicVolume] = 7;
    Opt[OptInvertY] = 1;
    Opt[OptDebugStats] = 0;
    Opt[OptLevelSet] = 1;
    KeyDefaults();
    LogoZoom = 1.0f;
    Load();
    AddDefaultCredits();
    DebugMode = Opt[OptDebugStats];
    LoadTo = 1;
    GameState = StateMenu;
    Difficulty = 0;
    MenuPage = 0;
    Overlay = OverlayNone;
    FlushGame();
    NextUpdate = 0;
    NextRender = 0;
}

void MyGame::Launch(const char* path) {
    Startup(path);
    GameLoop();
    Save();
}

void MyGame::GameLoop() {
    GameBreak = 0;
    while (GameBreak == 0) KeepAlive();
    Terminate();
}

// ---- The scheduler ----

// Times are int milliseconds, as the clock gives them. After some 24 days of running the clock
// wraps past the int range: the schedule stops at the top instead of overflowing, and the
// clock-back rule picks up the wrapped readings.
static int Later(int t, int ms) {
    long long v = (long long)t + ms;
    return v > INT_MAX ? INT_MAX : (int)v;
}

// The clock reads more than ten seconds before the scheduled time.
static bool WentBack(int now, int next) { return (long long)now < (long long)next - 10000; }

// Where the buffer swap does not wait for the display, a loop that only tests the clock would
// spin a whole core between frames. With neither step due within RestFrom ms, sleep until
// RestMargin ms before the earlier one: the sleep may overrun a little, the step must not.
static const int RestFrom = 2, RestMargin = 1;

static void RestUntilDue(MyGame& g) {
    long long now = g.Mills(), due = g.NextUpdate < g.NextRender ? g.NextUpdate : g.NextRender;
    long long wait = due - now - RestMargin;
    if (due - now > RestFrom && wait < 1000) g.Rest((int)wait);
}

void MyGame::KeepAlive() {
    SFXVol = Opt[OptSFXVolume] / 10.0f;
    MusicVol = Opt[OptMusicVolume] / 10.0f;
    Overscan = Opt[OptOverscan] / 50.0f;

    if (Active == 1) {
        int step = Paused == 1 ? 32 : 16;
        if (Mills() >= NextUpdate) {
            NextUpdate = Later(Mills(), step);
            Update();
        }
        if (WentBack(Mills(), NextUpdate)) {
            NextUpdate = Later(Mills(), step);
            Update();
        }
        if (Mills() >= NextRender) {
            NextRender = Later(Mills(), step);
            Render();
        }
        if (WentBack(Mills(), NextRender)) {
            NextRender = Later(Mills(), step);
            Render();
        }
        if (Paused == 0) MusicHandler();
    }
    if (Active == 1 && GameBreak == 0) RestUntilDue(*this);

    // Without the focus the game stands still: poll and render every 150 ms, and sleep.
    if (Active <= 0) {
        if (Mills() > NextUpdate) {
            NextUpdate = Later(NextUpdate, 150);
            PollInput(Opt[OptInvertY]);
        }
        if (WentBack(Mills(), NextUpdate)) {
            NextUpdate = Later(Mills(), 150);
            PollInput(Opt[OptInvertY]);
        }
        if (Mills() > NextRender) {
            NextRender = Later(NextRender, 150);
            Render();
        }
        if (WentBack(Mills(), NextRender)) {
            NextRender = Later(Mills(), 150);
            Render();
        }
        Rest(150);
    }
}

// ---- One update, one render ----

void MyGame::Update() {
    PointerDown = mdall();
    LastUpdateMills = UpdateMills;
    UpdateMills = Mills();
    float d = (float)((long long)UpdateMills - LastUpdateMills);
    if (d > 128) d = 128;
    if (d < 5) d = 5;
    TimeScale = d / 16.666666666666668f;

    PollInput(Opt[OptInvertY]);
    ResetDraw();
    if (LoadTo >= 1) {
        Loader();
        BufferGame();
        return;
    }
    LoopTarget();
    EndSplash();
    BufferGame();
}

void MyGame::Render() { RenderGame(VirtualW, VirtualH); }

void MyGame::LoopTarget() {
    if (Overlay == OverlayNone) {
        switch (GameState) {
        case StateMenu: Screens.DoMenu(*this); break;
        case StateLoadMenu: Screens.LoadMenu(*this); break;
        case StateGame:
            // A game quit from the pause menu takes no more turns: under its splash it is only
            // drawn as it was left.
            if (Paused == 0 && Ending == EndQuit) Screens.ShowQuitGame(*this);
            if (Paused == 0 && Ending != EndQuit) {
                Screens.DoGame(*this);
                Screens.Ingame(*this);
            }
            if (Paused == 1) Screens.PauseMenu(*this);
            break;
        case StateLoadGame: Screens.LoadGame(*this); break;
        default: break;
        }
    }
    if (Overlay == OverlayOptions) Screens.Options(*this);
    if (Overlay == OverlayCredits) Screens.Credits(*this);
    if (Overlay == OverlayRedefineKeys) Screens.RedefineKeys(*this);
    if (Overlay == OverlayEnterYourName) Screens.EnterYourName(*this);
    Screens.DoParticles(*this);
}

// ---- Game state ----

void MyGame::FlushGame() {
    Paused = 0;
    Ending = EndNone;
    EndTimer = 0;
    memset(LevelMap, 0, sizeof LevelMap);
    memset(PlayState, 0, sizeof PlayState);
    memset(Particles, 0, sizeof Particles);
}
