// Play benchmark: the game with its generated assets loaded in a real window, timing (a) GetLev
// over 1,000 clock readings across the level sets and (b) whole play updates with three chains of
// nine pieces, a full pool of 256 particles and three followers. An update ends by handing the
// draw list over; no render and no buffer swap is timed. Prints median and 95th percentile.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#include "core/Clock.h"
#include "game/MyGame.h"

// The game's clock, stepped by the benchmark, so that every cave gets a reading of its own and
// every update the time scale of 60 updates a second.
static long long BenchNow = 1000000;
static long long BenchClock() { return BenchNow; }

using Clock = std::chrono::steady_clock;

static double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Median and 95th percentile of the timings, in milliseconds.
static void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    double median = ms[ms.size() / 2];
    double p95 = ms[std::min(ms.size() - 1, (size_t)std::ceil(0.95 * ms.size()) - 1)];
    printf("%-62s %6zu %9.4f %9.4f\n", what, ms.size(), median, p95);
    fflush(stdout);
}

// The play state the timed updates start from: the player in open air, three followers behind
// and three chains of nine pieces turning elsewhere.
static void Arrange(MyGame& g) {
    float* ps = g.PlayState;
    ps[MyGame::PlayerX] = 10;
    ps[MyGame::PlayerY] = 12;
    ps[MyGame::SpeedX] = ps[MyGame::SpeedY] = 0;
    ps[MyGame::Lives] = 3;
    for (int n = 1; n <= 3; n++) {
        ps[MyGame::Followers + n] = (float)n;
        ps[MyGame::FriendX + n] = 150.0f - 20 * n;
        ps[MyGame::FriendY + n] = 300;
    }
    const int chains[3][2] = {{25, 8}, {35, 14}, {44, 6}};
    for (auto& c : chains) {
        g.Put(c[0], c[1], MyGame::TileChain);
        float* cell = g.CellAt(c[0], c[1], MyGame::LiveRows);
        cell[MyGame::CellTurn] = 2;
        cell[MyGame::CellPieces] = 9;
    }
}

// Every particle record live, the old ones given a fresh life, so none dies during the update.
static void FillPool(MyGame& g) {
    for (int i = 0; i < ParticleCount; i++) {
        float* p = &g.Particles[i * ParticleSize];
        if (p[MyGame::PartType] == MyGame::ParticleFree)
            g.ThrowParticle(400, 300, 30.0f * i, 1 + i % 3, 1 + i % 3, 1.4f * i, 2);
        p[MyGame::PartLife] = 1.5f;
    }
}

int main(int, char** argv) {
    VELKClock.MonotonicMs = BenchClock;
    MyGame& g = ThisGame;
    g.SetHome(argv[0]);
    g.Begin(552, "Bumblesquawk Zib - play benchmark");
    g.Render();   // the canvas size for the screens
    if (g.RealW <= 0) {
        fprintf(stderr, "No window: run under an X server\n");
        g.Terminate();
        return 1;
    }
    g.KeyDefaults();
    g.Opt[OptLevelSet] = 1;
    g.LoadTo = 1;
    while (g.LoadTo >= 1) {
        BenchNow += 16;
        g.Update();
    }

    printf("%-62s %6s %9s %9s\n", "", "runs", "median", "p95");
    std::vector<double> ms;
    for (int i = 0; i < 1000; i++) {
        g.FlushGame();
        g.Difficulty = 1 + i % 3;
        g.Opt[OptWorld] = i % 3;
        g.PlayState[MyGame::Level] = (float)(i % 12);
        BenchNow += 37;
        auto t0 = Clock::now();
        g.GetLev();
        ms.push_back(Ms(t0, Clock::now()));
    }
    Report("(a) GetLev, 1,000 clock readings, level sets 1..3, levels 1..12", ms);

    g.Difficulty = 1;
    g.GameState = StateLoadGame;
    BenchNow += 16;
    g.Update();
    Arrange(g);
    ms.clear();
    for (int i = 0; i < 1000; i++) {
        FillPool(g);
        BenchNow += 16;
        auto t0 = Clock::now();
        g.Update();
        ms.push_back(Ms(t0, Clock::now()));
    }
    Report("(b) play update: 3 chains of 9, 256 particles, 3 followers", ms);
    g.StopMusic();
    g.Terminate();
    return 0;
}
