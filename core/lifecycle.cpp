// Start and end of the framework, the millisecond clock, the update and render rate counters,
// the per-update input poll with the framework keys and the quit requests (F4, the close button,
// the signals that ask a program to end), the hand-over of the draw list and the virtual canvas
// worked out after every render. Time comes from the ClockSource in Clock.h.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include "core/VELKCore.h"
#include "core/CoreState.h"

VELKSys ASys;

int UpdateCountLive = 0, RenderCountLive = 0;
int rw2 = 0, rh2 = 0;
int iBump = 0;
float ViewScale = 0.0f;
long long GameStartTime = 0;
int DebugToggle = 0, ScreenshotToggle = 0;
volatile sig_atomic_t EndSignalled = 0;

// ---- The clock ----

long long RealMonotonicMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

time_t RealWallTime() { return time(nullptr); }

void RealSleep(int ms) { usleep((useconds_t)ms * 1000); }

ClockSource VELKClock = {RealMonotonicMs, RealWallTime, RealSleep};

int VELKCore::Mills() { return (int)(VELKClock.MonotonicMs() - GameStartTime); }

int VELKCore::StartTick() { return (int)GameStartTime; }

void VELKCore::Rest(int ms) {
    // The sleep is asked for in microseconds, and a whole second or more is refused. A signal
    // that asks to end cuts it short, or skips it when already caught: the loop then ends at
    // once instead of at the next poll, which comes only every 150 ms without the focus.
    if (ms > 0 && ms < 1000 && !EndSignalled) VELKClock.Sleep(ms);
    if (EndSignalled) GameBreak = 1;
}

void VELKCore::SetNum(int n) {
    GameStartTime = VELKClock.MonotonicMs();
    GameNum = n;
    Rescramble();
}

int VELKCore::GetNum() { return GameNum; }

// ---- Signals that ask the program to end ----

static void AskToEnd(int) { EndSignalled = 1; }

// A logout (SIGHUP), Ctrl+C (SIGINT) or kill (SIGTERM) would end the game on the spot, without
// the farewell and the last save. Caught, each only leaves word for the next poll, which quits
// the way F4 does. The handler stays for the whole run: a second signal while the quit is under
// way only asks again, so the save is never cut off midway (SIGQUIT and SIGKILL still end the
// game at once). A signal the game was started ignoring (nohup, a script's background job)
// stays ignored. Interrupted system calls start again, so nothing else sees the signal.
static void CatchEndingSignals() {
    const int ending[] = {SIGTERM, SIGINT, SIGHUP};
    for (int sig : ending) {
        struct sigaction was;
        if (sigaction(sig, nullptr, &was) != 0 || was.sa_handler == SIG_IGN) continue;
        struct sigaction act;
        memset(&act, 0, sizeof act);
        act.sa_handler = AskToEnd;
        sigemptyset(&act.sa_mask);
        act.sa_flags = SA_RESTART;
        sigaction(sig, &act, nullptr);
    }
}

// ---- Start and end ----

void VELKCore::Begin(int num, std::string title) {
    // The log goes to standard output, which may be a pipe whose reader goes away (the game
    // piped into head, say): that must cost the log, never the game.
    signal(SIGPIPE, SIG_IGN);
    CatchEndingSignals();
    printf("\n-=-=-=-=-=-=-=-=-\n");
    printf("VELK Framework v0.95\n");
    fflush(stdout);
    GameStartTime = VELKClock.MonotonicMs();
    Active = 1;
    GameNum = num;
    MixJoy = 1;
    DebugToggle = 0;
    DebugMode = 1;
    ScreenshotToggle = 0;
    ScreenshotMode = 0;
    snprintf(GameTitle, sizeof GameTitle, "%s", title.c_str());

    // The first update runs before the first render: start from the figures of the 800 x 600
    // window the backend opens, so the draw calls of that update (the frame-rate line too)
    // carry finite numbers.
    ViewScale = 2.0f / 800.0f;
    rw2 = 400;
    rh2 = 300;
    iBump = 0;

    ASys.SysInit(GameTitle);
    ASys.offx = (float)rw2;
    ASys.offy = (float)rh2;
    ASys.Aspect = 800.0f / 600.0f;
    SeedRnd();
}

void VELKCore::Terminate() {
    ASys.Close();
    int s = Mills() / 1000;
    printf("Runtime : %d:%02d\n", s / 60, s % 60);
    printf("Farewell happy gamer\n");
    printf("-=-=-=-=-=-=-=-=-\n\n");
    fflush(stdout);
}

// ---- Rate counters ----

// Counts one call; closes the second when a second has passed or the clock went back by one.
// The gap is taken wide: a clock that has wrapped past the int range closes the second too.
static void CountRate(VELKCore& core, int& live, int& second, int& published) {
    live++;
    int now = core.Mills();
    long long gap = (long long)now - second;
    if (gap >= 1000 || gap <= -1000) {
        second = now;
        published = live;
        live = 0;
    }
}

// ---- One update: input in, draw list out ----

void VELKCore::PollInput(int invertY) {
    CountRate(*this, UpdateCountLive, UpdateSec, UpdateCount);
    ASys.PollInputB(invertY);

    int f1 = ASys.Button[PlayKeyF1];
    if (f1 == 0) DebugToggle = 0;
    if (f1 == 1 && DebugToggle == 0) {
        DebugToggle = 1;
        DebugMode = 1 - DebugMode;
    }
    int f2 = ASys.Button[PlayKeyF2];
    if (f2 == 0) ScreenshotToggle = 0;
    if (f2 == 1 && ScreenshotToggle == 0) {
        ScreenshotToggle = 1;
        ScreenshotMode = 1 - ScreenshotMode;
    }
    // F4, the close button or a signal asking to end quit; so does a missing window, since there
    // is nothing to play in: better to quit than to run blind.
    if (ASys.Button[PlayKeyQuit] == 1 || !ASys.HasWindow() || EndSignalled) GameBreak = 1;
    Active = ASys.Button[PlayKeyFocus];

    tstr("%s/Screenshot_%i_%s.png", home, GameNum, DateTime_fileb().c_str());
    snprintf(ASys.ScreenshotName, sizeof ASys.ScreenshotName, "%s", Tempstr[TempstrUse]);
}

void VELKCore::BufferGame() {
    if (DebugMode == 1) {
        ResetDraw();
        SetSize(0.5f);
        if (UpdateCount == 59) UpdateCount = 60;
        if (RenderCount == 59) RenderCount = 60;
        float y = ASys.ViewWidth / ASys.Aspect - (iBump == 1 ? 40.0f : 8.0f);
        Text(8, y, fstr("Update %ifps - Render %ifps - Polys %i", UpdateCount, RenderCount, PolyCountR), 0);
    }
    ASys.RenderBuffer();
    PolyCountR = ASys.PolyCount;
    ASys.DrawTo = 0;
    ASys.CurBlend = 1;
}

// ---- One render and the virtual canvas ----

void VELKCore::RenderGame(float& w, float& h) {
    CountRate(*this, RenderCountLive, RenderSec, RenderCount);
    ASys.RenderSys(Overscan);
    // A minimised window has no height, and a missing window was never measured: keep the
    // figures of the last real frame.
    if (ASys.CanvasHeight <= 0 || ASys.CanvasWidth <= 0 || ASys.Aspect <= 0) return;
    w = ASys.ViewWidth;
    rw2 = (int)(w / 2);
    h = ASys.ViewWidth / ASys.Aspect;
    rh2 = (int)(h / 2);

    ASys.ViewWidth = 800.0f;
    ASys.ImageScale = 1.0f;
    if (h > w) {
        ASys.ViewWidth = 512.0f;
        ASys.ImageScale = 800.0f / ASys.ViewWidth;
    }
    iBump = 0;
    if (h > 2 * w) {
        iBump = 1;
        h -= 32;
        rh2 -= 32;
    }
    if (w > 2 * h) {
        iBump = 2;
        w -= 32;
        rw2 -= 32;
    }
    ASys.offx = (float)rw2;
    ASys.offy = (float)rh2;
    RealW = ASys.CanvasWidth;
    RealH = ASys.CanvasHeight;
    ViewScale = 2.0f / ASys.ViewWidth;
}

void VELKCore::FlipFullscreen() { ASys.FlipFull(); }

