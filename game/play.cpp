// The play: LoadGame starts a game in the fixed starting room; DoGame runs one tick per update:
// backdrop, trail, cave, friends, player, collisions and landings, controls and time-scaled
// motion, the scroll-in of the next cave, chains, death and the score line. Relies on the cave
// queries (cave.cpp), the friends and chains (friends.cpp), the particle pool, the score display
// and EndGame (screens.cpp) once the lives are gone.
#include <climits>
#include <cmath>
#include <cstring>
#include "game/MyGame.h"

constexpr int Multiplier[4] = {1, 2, 3, 5};   // score multiplier by followers
constexpr int StartLives = 3;
constexpr int FrozenFlapLock = 50;            // nor while frozen after a respawn or once dead
constexpr int LandGraceTicks = 2;
constexpr float FlapSpeedValue = -2.5f, GravityValue = 0.15f, FlapLockValue = 1000, MotionValue = 0.9f;
constexpr float SpeedCap = 6;
constexpr float SteerStep = 0.25f, SteerStop = 0.35f;
constexpr int SwitchPoints = 25;
constexpr int SparkCount = 20;                // particles in a ring of sparks
constexpr int DeathBits = 20;

// A floored cell coordinate as an int; positions far outside the cave end at a cell that is
// still outside it instead of overflowing.
static int CellOf(float v) {
    double f = std::floor((double)v);
    if (!(f > -1e6)) return -1000000;
    if (f > 1e6) return 1000000;
    return (int)f;
}

// ---- A new game ----

void MyGame::LoadGame() {
    FlushGame();
    if (Opt[OptPlays] < INT_MAX) Opt[OptPlays] += 1;
    PlayState[Level] = 0;
    PlayState[BackdropScroll] = (float)Rand(0, 1024);
    Opt[OptWorld] = LevelSet() - 1;
    int world = World();

    // A checkerboard of the world's backdrop tiles, each square one of six at random.
    for (int i = 0; i < 32; i++)
        for (int j = 0; j < 32; j++) {
            int f = ((i + j) % 2 + 2 * Rand(0, 5)) % FramesPerWorld + FramesPerWorld * world;
            BufferTile(ImgPlayBackdrop, ImgBackdropTiles, 32.0f * i, 32.0f * j, f);
        }

    SeedRnd();
    PlayState[LevelW] = CaveWidth;
    PlayState[LevelH] = CaveHeight;
    PlayState[TileSize] = CaveTileSize;
    PlayState[DrawScale] = CaveTileSize / 32.0f;
    NoTrail();
    for (int k = 1; k <= FriendCount; k++) PlayState[FriendX + k] = OffScreen;
    PlayMusic("pages.ogg");

    // The starting room: a hazard ceiling over a five-row floor of start pad, the exit at the
    // right end, and nothing in between.
    int W = CaveW(), H = CaveH();
    for (int x = 0; x < W; x++)
        for (int y = 0; y < H; y++) {
            int t = TileAir;
            if (y == 0) t = TileHazard;
            if (y > H - 6) t = TileStartPad;
            if (y > H - 5) t = TileStartPadBody;
            if (x > W - 6 && y > H - 6) t = TileExitPad;
            if (x > W - 6 && y > H - 5) t = TileExitPadBody;
            float* cell = CellAt(x, y, LiveRows);
            memset(cell, 0, sizeof(float) * LevelCellSize);
            cell[CellCode] = (float)t;
        }

    PlayState[PlayerX] = PlayState[LevelW] / 2;
    PlayState[PlayerY] = PlayState[LevelH] - 6;
    PlayState[Facing] = 1;
    PlayState[Lives] = StartLives;
    PlayState[SwitchesPressed] = SwitchCount;   // the room's exit is open from the start
    GameState = StateGame;
}

void MyGame::Gimme(int points, float x, float y) { Gimme(points, x, y, 60); }

// Points, and a number rising from (x, y); a full pool drops the number, not the points.
void MyGame::Gimme(int points, float x, float y, float hue) {
    PlayState[Score] += (float)points;
    float* p = FreeParticle();
    if (!p) return;
    memset(p, 0, sizeof(float) * ParticleSize);
    p[PartType] = ParticlePopup;
    p[PartX] = x;
    p[PartY] = y;
    p[PartLife] = 1.5f;
    p[PartHue] = hue;
    p[PartFrame] = (float)points;
}

// ---- One tick ----

MyGame::PlayView MyGame::Geometry() {
    float T = PlayState[TileSize], W = PlayState[LevelW], H = PlayState[LevelH];
    PlayView v;
    v.ox = std::trunc(VirtualW / 2 - (W * T * 0.5f - T * 0.5f));
    v.oy = std::trunc(VirtualH / 2 - (H * T * 0.5f - T * 0.5f));
    v.px = v.ox + PlayState[PlayerX] * T;
    v.py = v.oy + PlayState[PlayerY] * T;
    int f = (int)PlayState[FollowerCount];
    v.multiplier = Multiplier[f < 0 ? 0 : f > FriendCount ? FriendCount : f];
    v.contact = false;
    v.still = false;
    return v;
}

void MyGame::DoGame() { PlayTick(false); }

// A game quit from the pause menu is over: under its splash it is drawn as it was left, and
// nothing pressed until the menu can fly, score or pause it again.
void MyGame::ShowQuitGame() { PlayTick(true); }

// One tick of play; a still tick only draws: the player, the friends and the chains keep their
// places, and nothing is collected, pressed, lost or scored.
void MyGame::PlayTick(bool still) {
    PlayView v = Geometry();
    v.still = still;
    DrawBackdrop();
    Trail(v);
    SetCol(255, 255, 255, 1);
    SetSize(PlayState[DrawScale]);
    SeedRnd(Mills() / 120);   // the flickers hold for 120 ms at a time without stored state
    CavePass(v);
    SeedRnd();
    DrawFriends();

    if (!still) {
        PlayState[FlapSpeed] = FlapSpeedValue;
        PlayState[Gravity] = GravityValue;
        PlayState[FlapLockTicks] = FlapLockValue;
        PlayState[MotionFactor] = MotionValue;
        if (PlayState[SpeedX] > 0) PlayState[Facing] = 1;
        if (PlayState[SpeedX] < 0) PlayState[Facing] = -1;
        Collide(v);
    }
    DrawPlayer(v);
    if (!still) {
        Controls();
        if (PlayState[ScrollIn] > 0) ScrollStep(v);
        if (PlayState[ScrollIn] < 1) {
            PlayState[BonusTimer] -= TimeScale;
            if (PlayState[BonusTimer] < 0) PlayState[BonusTimer] = 0;
        }
        float T = PlayState[TileSize];
        if (v.py > (PlayState[LevelH] * T * 0.5f - T * 0.5f) + VirtualH / 2) v.contact = true;   // fell out
        FallingFriends();
    }
    Chains(v);
    if (!still) Die(v);
    DrawSurroundings(v);
    BumblesquawkScoreDisplay(1);
}

void MyGame::DrawBackdrop() {
    FadeCLS(0, 0, 0, 8);
    ResetDraw();
    for (int i = 0; i < 3; i++) {
        int b = (int)std::trunc(PlayState[BackdropScroll] + 1024 * i) % 3072;
        if (b < 0) b += 3072;
        DrawImg(ImgPlayBackdrop, b - 512.0f, VirtualH / 2, 0);
    }
}

// Draws the live cave, flickers the open exit and the active switch, meets the friends (unless
// the tick is still, when they stay where they stand) and notes a touched hazard block.
void MyGame::CavePass(PlayView& v) {
    int W = CaveW(), H = CaveH(), world = World();
    float T = PlayState[TileSize];
    for (int x = 0; x < W; x++)
        for (int y = 0; y < H; y++) {
            int c = isAt(x, y);
            float sx = std::trunc(v.ox + x * T), sy = std::trunc(v.oy + y * T);
            int f = c - 1;
            bool flicker = false;
            if ((c == TileExitPad || c == TileExitPadBody) && PlayState[SwitchesPressed] == SwitchCount) {
                Alpha(Rnd(0.4f, 0.9f));
                flicker = true;
            }
            if (c == TileSwitch || c == TileSwitchRight) {
                f -= 10;
                Alpha(Rnd(0.4f, 0.9f));
                flicker = true;
            }
            if (c >= TileFriend && c < TileFriend + FriendCount && !v.still) FriendCell(v, x, y, sx, sy, c - TileFriend + 1);
            if (f >= 0 && f < FramesPerWorld) DrawImg(ImgTiles, sx, sy, f + FramesPerWorld * world);
            if (flicker) Alpha(1);
            if (c == TileHazard && std::fabs(v.px - sx) < 0.7f * T && std::fabs(v.py - sy) < 0.85f * T) v.contact = true;
        }
}

// Collisions on the position at the start of the tick: pushed out of a solid tile, friends,
// landing, walls, the ceiling.
void MyGame::Collide(PlayView& v) {
    float fr = Mod(PlayState[PlayerX] + 0.5f, 1);
    int cx = CellOf(PlayState[PlayerX] + 0.5f), cy = CellOf(PlayState[PlayerY]);
    if (Solid(cx, cy)) PlayState[PlayerY] -= 0.4f;
    int own = isAt(cx, cy);
    if (own >= TileFriend && own < TileFriend + FriendCount) Pickup(v, cx, cy);
    WalkFollowers();
    if (PlayState[LandTimer] > 0) PlayState[LandTimer] -= 1;

    // One long tick (updates far apart on a slow machine, or the first update after the focus
    // comes back) can carry a falling player into the floor. Landing there would keep the player
    // inside the tile, where its sides stop every step: a player who sank lands on top of it.
    bool falling = PlayState[SpeedY] > 0;
    bool sunk = Solid(cx, cy) && isAt(cx, cy) > 0;
    int hit = 0;
    if (Solid(cx, cy + 1) && falling) hit = isAt(cx, cy + 1);
    if (fr > 0.85f && Solid(cx + 1, cy + 1) && falling) hit = isAt(cx + 1, cy + 1);
    if (fr < 0.15f && Solid(cx - 1, cy + 1) && falling) hit = isAt(cx - 1, cy + 1);
    if (sunk && falling) hit = isAt(cx, cy);

    int cw = CellOf(PlayState[PlayerX]);
    int rows = Mod(PlayState[PlayerY], 1) > 0.15f ? 2 : 1;
    for (int r = 0; r < rows; r++) {
        if (Solid(cw, cy + r) && fr < 0.35f && PlayState[SpeedX] < 0) PlayState[SpeedX] = 0;
        if (Solid(cw + 1, cy + r) && fr > 0.65f && PlayState[SpeedX] > 0) PlayState[SpeedX] = 0;
    }

    if (hit > 0) {
        PlayState[SpeedY] = 0;
        PlayState[PlayerY] = (float)(sunk ? cy - 1 : cy);
        PlayState[LandTimer] = LandGraceTicks;
        PlayState[FlapAnim] = 0;
        LandingEffects(v, hit);
    }

    cx = CellOf(PlayState[PlayerX] + 0.5f);
    cy = CellOf(PlayState[PlayerY]);
    bool rising = PlayState[SpeedY] < 0;
    if (Mod(PlayState[PlayerY], 1) < 0.25f && rising &&
        (Solid(cx, cy - 1) || (fr > 0.85f && Solid(cx + 1, cy - 1)) || (fr < 0.15f && Solid(cx - 1, cy - 1)))) {
        PlayState[SpeedY] = 0;
        PlayState[PlayerY] = (float)cy;
    }
}

// What a landing on tile code `hit` does: the open exit pays the bonus and brings the next cave,
// the active switch is pressed; anything else only stopped the fall.
void MyGame::LandingEffects(const PlayView& v, int hit) {
    float T = PlayState[TileSize];
    if ((hit == TileExitPad || hit == TileExitPadBody) && PlayState[SwitchesPressed] == SwitchCount) {
        if (PlayState[BonusTimer] < 0) PlayState[BonusTimer] = 0;
        int bonus = (int)(v.multiplier * (5 + std::floor(PlayState[BonusTimer] / 30)));
        if (bonus > 0) Gimme(bonus, v.ox + PlayState[PlayerX] * T, v.oy + PlayState[PlayerY] * T - 16);
        GetLev();
        PlaySFX(SfxExit, 1.0f);
    } else if (hit == TileSwitch || hit == TileSwitchRight) {
        PressSwitch(v);
    }
}

// The active switch goes down in sparks, the next in the queue lights up, and the fifth opens
// the exit.
void MyGame::PressSwitch(const PlayView& v) {
    int W = CaveW(), H = CaveH();
    float T = PlayState[TileSize];
    Gimme(v.multiplier * SwitchPoints, v.ox + PlayState[PlayerX] * T, v.oy + PlayState[PlayerY] * T - 16);
    for (int x = 0; x < W; x++)
        for (int y = 0; y < H; y++) {
            float sx = std::trunc(v.ox + x * T), sy = std::trunc(v.oy + y * T);
            int c = isAt(x, y);
            if (c == TileSwitch || c == TileSwitchRight)
                for (int i = 0; i < 10; i++) {
                    float speed = Rnd(2, 4), angle = Rnd(0, 360), hue = Rnd(0, 360);
                    ThrowParticle(sx, sy, hue, 7, ParticleFall, angle, speed);
                }
            if (c == TileSwitch + 10 || c == TileSwitchRight + 10) SparkRing(sx, sy);
            if (c > 10 && (c % 10 == TilePressed || c % 10 == TilePressedRight)) Put(x, y, c - 10);
        }
    PlaySFX(SfxSwitch, PlayState[FollowerCount] / 5 + 0.9f);
    PlayState[SwitchesPressed] += 1;
    if (PlayState[SwitchesPressed] == SwitchCount)
        SparkRing(std::trunc(v.ox + (PlayState[LevelW] - 3) * T), std::trunc(v.oy + (PlayState[LevelH] - 6) * T));
}

// Twenty sparks flying out evenly around (x, y).
void MyGame::SparkRing(float x, float y) {
    for (int i = 0; i < SparkCount; i++) {
        float speed = Rnd(3, 5), hue = Rnd(0, 360);
        ThrowParticle(x, y, hue, 1, ParticleDrift, 18.0f * i, speed);
    }
}

void MyGame::DrawPlayer(const PlayView& v) {
    int frame = CellOf(PlayState[FlapAnim]);
    if (frame < 0) frame = 0;
    if (frame > 4) frame = 4;
    if (frame == 0 && PlayState[RunAnim] > 8) frame = 5;
    float s = PlayState[DrawScale];
    SetSize(PlayState[Facing] * s, s);   // a negative width mirrors the sprite
    if (PlayState[Lives] > -1) DrawImg(ImgPlayer, v.px, v.py, frame);
    SetSize(s);
}

// Steering, flapping and the motion they cause; only the motion follows the time scale.
void MyGame::Controls() {
    float right = Joy(BtnRight), left = Joy(BtnLeft), flap = Joy(Btn1);
    float* ps = PlayState;
    if (flap == 0 && right < PressedAbove && left < PressedAbove) ps[Frozen] = 0;

    if (ps[ScrollIn] < 1 && ps[Lives] > -1 && ps[Frozen] == 0) {
        float k = TimeScale * ps[MotionFactor];
        ps[PlayerX] += k * ps[SpeedX] * 0.15f;
        ps[PlayerY] += k * ps[SpeedY] * 0.08f;
        ps[SpeedY] += k * ps[Gravity];
        if (ps[SpeedY] > SpeedCap) ps[SpeedY] = SpeedCap;
        if (ps[PlayerY] > ps[LevelH]) ps[PlayerY] = ps[LevelH];
    }

    if (right > ReleasedBelow) ps[SpeedX] += SteerStep;
    if (left > ReleasedBelow) ps[SpeedX] -= SteerStep;
    float stick = StickX();
    if (std::fabs(stick) > 0.25f) ps[SpeedX] = stick;
    if (std::fabs(ps[SpeedX]) < 0.25f) ps[RunAnim] = 0;
    if (std::fabs(ps[SpeedX]) > 0.25f) ps[RunAnim] += 1;
    if (ps[RunAnim] > 15) ps[RunAnim] = 0;
    if (ps[SpeedX] > 1) ps[SpeedX] = 1;
    if (ps[SpeedX] < -1) ps[SpeedX] = -1;
    if (right < ReleasedBelow && left < ReleasedBelow) {
        if (ps[SpeedX] > 0) ps[SpeedX] = ps[SpeedX] - SteerStop < 0 ? 0 : ps[SpeedX] - SteerStop;
        else if (ps[SpeedX] < 0) ps[SpeedX] = ps[SpeedX] + SteerStop > 0 ? 0 : ps[SpeedX] + SteerStop;
    }

    // One flap per press: the button must be let go before the next, or held for 1000 ticks.
    if (KeyLock[LockFlap] > 0) KeyLock[LockFlap] -= 1;
    if (ps[Frozen] > 0 || ps[Lives] < 0) KeyLock[LockFlap] = FrozenFlapLock;
    if (flap < ReleasedBelow) KeyLock[LockFlap] = 0;
    if (flap > PressedAbove && KeyLock[LockFlap] <= 0) {
        PlaySFX(SfxFlap);
        ps[SpeedY] = ps[FlapSpeed];
        ps[FlapAnim] = 1;
        KeyLock[LockFlap] = (int)ps[FlapLockTicks];
    }
    ps[FlapAnim] += 0.2f;
    if (ps[FlapAnim] > 4) ps[FlapAnim] = 4;
}

// One column of the next cave comes in at the right while the player rides the old one left.
void MyGame::ScrollStep(const PlayView& v) {
    float S = PlayState[ScrollIn], T = PlayState[TileSize], Wf = PlayState[LevelW];
    int W = CaveW(), H = CaveH();
    KeyLock[LockFlap] = ScrollFlapLock;
    PlayState[SpeedY] = 0;
    PlayState[SpeedX] = 0;
    PlayState[FlapAnim] = 0;
    PlayState[LandTimer] = LandGraceTicks;

    int col = CellOf(Wf - S);
    if (col < 0) col = 0;
    if (col > W - 1) col = W - 1;
    for (int y = 0; y < H && W > 0; y++) {
        for (int x = 0; x < W - 1; x++)
            memcpy(CellAt(x, y, LiveRows), CellAt(x + 1, y, LiveRows), sizeof(float) * LevelCellSize);
        memcpy(CellAt(W - 1, y, LiveRows), CellAt(col, y, NextRows), sizeof(float) * LevelCellSize);
    }

    if (CellOf(S) % 6 == 3)
        for (int i = -2; i <= 2; i++)
            ThrowParticle(std::trunc(v.ox + (Wf - S) * T), std::trunc(v.oy + PlayState[LevelH] * T), S * 10, 8,
                          ParticleBounce, 24.0f * i, Rnd(8, 14));

    PlayState[PlayerX] -= 1;
    if (PlayState[PlayerX] < 2) PlayState[PlayerX] = 2;
    S -= 1;
    PlayState[ScrollIn] = S;
    if (S > 0) {
        PlayState[BackdropScroll] -= 12;
        if (PlayState[BackdropScroll] < 0) PlayState[BackdropScroll] += 1024;
    }
    if (S < 2)
        for (int x = 0; x < W; x++)
            for (int y = 0; y < H; y++) {
                int c = isAt(x, y);
                if (c == TileSwitch || c == TileSwitchRight) SparkRing(std::trunc(v.ox + x * T), std::trunc(v.oy + y * T));
            }
}

// A touched hazard kills unless the player has just stood on a platform: a burst of bits and
// feathers, a life less, a respawn above the start pad or the end of the game.
void MyGame::Die(PlayView& v) {
    if (!v.contact || PlayState[Lives] <= -1 || PlayState[LandTimer] >= 1) return;
    float T = PlayState[TileSize];
    PlaySFX(SfxDeath);
    float x = v.ox + PlayState[PlayerX] * T, y = v.oy + PlayState[PlayerY] * T;
    for (int i = 0; i < DeathBits; i++) {
        int type = Rand(2, 3), hue = Rand(0, 34);
        ThrowParticle(x, y, (float)hue, 10, type, 18.0f * i, 5);
    }
    for (int i = 0; i < DeathBits; i++) {
        float angle = Rnd(0, 360);
        int type = Rand(1, 3), hue = Rand(0, 40);
        ThrowParticle(x, y, (float)hue, 3, type, angle, 5);
    }
    PlayState[Lives] -= 1;
    if (PlayState[Lives] > -1) {
        PlayState[PlayerX] = 2;
        PlayState[PlayerY] = PlayState[LevelH] - 6;
        PlayState[Frozen] = 1;
    }
    if (PlayState[Lives] < 0) EndGame(EndLivesLost);
    PlayState[FollowerCount] = 0;
    NoTrail();
}

// The sparkling halo of a grounded player, the red glow under the cave and the black bands
// above and below it.
void MyGame::DrawSurroundings(const PlayView& v) {
    float T = PlayState[TileSize], H = PlayState[LevelH], s = PlayState[DrawScale];
    int ms = Mills();
    ResetDraw();
    if (PlayState[LandTimer] > 0)
        for (int j = 0; j < 64; j++) {
            InkRot((float)(ms / 6 + 5 * j), 1, 1.5f);
            Alpha(0.5f);
            Rect(v.px + 0.5f * T * Sin((float)(ms / 2 + 15 * j)), v.py - 0.5f * T * Cos((float)(ms / 4 + 4 * j)), 4 * s, 4 * s);
        }

    ResetDraw();
    SetGradient(180, 0, 0, 0.75f, 0, 0, 0, 0.75f);
    float base = std::trunc(VirtualH / 2 + (H * T * 0.5f - T * 0.5f) + 52);
    for (float x = -128; x < VirtualW + 128; x += 16) {
        float yv = std::trunc(6 * Cos((x + ms) / 4.5f) * Sin(ms / 3.8f + 2 * x) + base);
        Rect(x, yv - 32, 16, 64);
    }

    SetCol(0, 0, 0, 1);
    Rect(VirtualW / 2, std::trunc(VirtualH / 2 + H * T * 0.5f) + 256, VirtualW + 512, 512);
    Rect(VirtualW / 2, std::trunc(VirtualH / 2 - H * T * 0.5f) - 256, VirtualW + 512, 512);
}
