// The cave: its storage in LevelMap (live, previous and next row blocks), the four cell queries
// the play tick relies on, and GetLev, which builds the next cave from the seeded random
// generator into the next-rows block while the live cave stays as it is. A cave is a pure
// function of the clock reading at its SeedRnd, the level set, the level number and the world.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "game/MyGame.h"

constexpr float NewCaveBonus = 3629;     // bonus ticks of a fresh cave
constexpr int ZoneSearchCap = 100000;    // draws one zone search may take before it gives up
constexpr int RowsBelowPads = 5;         // pads fill the bottom five rows
constexpr int PadColumns = 5;            // start pad columns 0..4, exit pad the last five

// ---- Cells ----

// Cell (x, y) of a row block, or null outside what a block can hold.
float* MyGame::CellAt(int x, int y, int block) {
    if (x < 0 || x >= LevelRowWidth || y < 0 || y >= BlockRows) return nullptr;
    if (block != LiveRows && block != PreviousRows && block != NextRows) return nullptr;
    return &LevelMap[((block + y) * LevelRowWidth + x) * LevelCellSize];
}

bool MyGame::InCave(int x, int y) {
    return x >= 0 && y >= 0 && x < PlayState[LevelW] && y < PlayState[LevelH] && CellAt(x, y, LiveRows);
}

// The cave's size in whole cells, never more than a row block holds.
int MyGame::CaveW() {
    float w = PlayState[LevelW];
    return w <= 0 ? 0 : w >= LevelRowWidth ? LevelRowWidth : (int)std::ceil(w);
}

int MyGame::CaveH() {
    float h = PlayState[LevelH];
    return h <= 0 ? 0 : h >= BlockRows ? BlockRows : (int)std::ceil(h);
}

// The world whose tiles, chains and hazard shapes the game uses: 0..2 whatever the settings say.
int MyGame::World() {
    int w = Opt[OptWorld];
    return w < 0 ? 0 : w > 2 ? 2 : w;
}

void MyGame::Put(int x, int y, int code) {
    if (InCave(x, y)) CellAt(x, y, LiveRows)[CellCode] = (float)code;
}

int MyGame::isAt(int x, int y) {
    if (!InCave(x, y)) return 0;
    return (int)CellAt(x, y, LiveRows)[CellCode];
}

int MyGame::Solid(int x, int y) {
    if (!InCave(x, y)) return 1;
    int c = isAt(x, y);
    return (c >= TileStartPad && c <= TilePressedRight) || c == TileSwitch || c == TileSwitchRight;
}

// "Taken": what the corridors and clearings of the generator never dig through.
int MyGame::Solid2(int x, int y) { return Solid(x, y) || isAt(x, y) >= TileFriend + 1; }

// The dome of open air above the switch whose left half is (x, y).
void MyGame::Clearing(int x, int y) {
    struct Span {
        int dy, x0, x1;
    };
    static const Span dome[] = {{-4, 0, 1}, {-3, -1, 2}, {-2, -2, 3}, {-1, -2, 3}, {0, -2, 3}, {1, -1, 2}};
    for (const Span& s : dome)
        for (int i = x + s.x0; i <= x + s.x1; i++)
            if (!Solid2(i, y + s.dy)) Put(i, y + s.dy, TileClearing);
}

// ---- The generator ----

void MyGame::GetLev() {
    PlayState[Level] += 1;
    PlayState[BonusTimer] = NewCaveBonus;
    PlayState[FollowerCount] = 0;
    SeedRnd();
    PlayState[LevelW] = CaveWidth;
    PlayState[LevelH] = CaveHeight;
    PlayState[TileSize] = CaveTileSize;
    PlayState[DrawScale] = CaveTileSize / 32.0f;
    int W = CaveW(), H = CaveH();

    // The order in which the switches, left to right, become active.
    for (int k = 0; k < SwitchCount; k++) PlayState[SwitchOrder + k] = (float)k;
    for (int i = 0; i < SwitchCount; i++) {
        int j = Rand(0, SwitchCount - 1);
        if (j < 0 || j >= SwitchCount) continue;
        float t = PlayState[SwitchOrder + i];
        PlayState[SwitchOrder + i] = PlayState[SwitchOrder + j];
        PlayState[SwitchOrder + j] = t;
    }

    // The live cave is kept aside while its rows serve as the workbench.
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            float* live = CellAt(x, y, LiveRows);
            memcpy(CellAt(x, y, PreviousRows), live, sizeof(float) * LevelCellSize);
            live[CellCode] = TileAir;
        }

    float level = PlayState[Level];
    int strokes = Difficulty == 1 ? (int)(level / 2) : (int)(Difficulty * level);
    for (int s = 0; s < 2 * strokes; s++) {
        int len = Rand(5, 9);
        int x = Rand(0, (float)W);
        int y = Rand(0, (float)H);
        int dir = Rand(0, 1);
        HazardStroke(len, x, y, dir);
    }

    BasePass();
    PlaceSwitches();
    DigCorridor(0);
    DigCorridor(1);
    for (int k = 0; k < SwitchCount; k++) PlayState[SwitchX + k] = PlayState[SwitchY + k] = PlayState[SwitchOrder + k] = 0;

    for (int z = 0; z < FriendCount; z++) {
        float* cell = ZoneSearch(z, true);
        if (cell) cell[CellCode] = (float)(TileFriend + z);
    }

    // At most three chains, by level set: a bit of the mask per zone.
    int mask = Rand(0, 7);
    if (level < 2) mask = 0;
    if (Difficulty == 1) {
        mask = Rand(0, 4);
        if (mask == 3) mask = 0;
        if (level < 3) mask = 0;
    }
    if (Difficulty == 3) {
        mask = Rand(0, 7);
        if (mask == 0 || mask == 1 || mask == 2 || mask == 4) mask = Rand(0, 7);
    }
    for (int z = 0; z < FriendCount; z++) {
        float* cell = ZoneSearch(z, (mask & (1 << z)) != 0);
        if (cell) PlaceChain(cell);
    }

    // The digging codes go, the new cave waits in the next rows and the live one comes back.
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            float* live = CellAt(x, y, LiveRows);
            for (int f = 0; f < LevelCellSize; f++)
                if (live[f] == TileCorridor || live[f] == TileClearing) live[f] = 0;
            memcpy(CellAt(x, y, NextRows), live, sizeof(float) * LevelCellSize);
            memcpy(live, CellAt(x, y, PreviousRows), sizeof(float) * LevelCellSize);
        }

    PlayState[SwitchesPressed] = 0;
    PlayState[ScrollIn] = (float)W;
    KeyLock[LockFlap] = ScrollFlapLock;
    NoTrail();
    for (int k = 1; k <= FriendCount; k++) PlayState[FriendX + k] = OffScreen;
}

// One stroke of hazard in the world's shape; cells outside the cave are skipped.
void MyGame::HazardStroke(int len, int x, int y, int dir) {
    int h = len / 2;
    switch (World()) {
    case 0:
        for (int i = 0; i < len; i++) {
            if (dir == 1) {
                Put(x, y + i, TileHazard);
                Put(x, y - i, TileHazard);
            } else {
                Put(x + i, y, TileHazard);
                Put(x - i, y, TileHazard);
            }
        }
        break;
    case 1:
        for (int i = 0; i < 36; i++)
            Put(x - h + (int)std::floor(h * Sin(10.0f * i)), y - h - (int)std::floor(h * Cos(10.0f * i)), TileHazard);
        break;
    default:
        for (int a = 0; a < len; a++)
            for (int b = 0; b < len; b++)
                if (a == 0 || b == 0 || a == len - 1 || b == len - 1) Put(x - h + a, y - h + b, TileHazard);
        break;
    }
}

// Scattered hazard over the whole cave, the hazard ceiling, and the two pads with free air
// above them.
void MyGame::BasePass() {
    int W = CaveW(), H = CaveH();
    int d = (int)(30 - Difficulty * PlayState[Level]);
    if (d < 4) d = 4;
    for (int x = 0; x < W; x++)
        for (int y = 0; y < H; y++) {
            bool left = x < PadColumns, right = x > W - PadColumns - 1;
            int t = isAt(x, y) == TileHazard ? TileHazard : TileAir;
            if (y == 0) t = TileHazard;
            if (Rnd(0, (float)d) < 2) t = TileHazard;
            if (left && y > 8 && Rnd(0, 4) < 3) t = TileAir;
            if (right && y > 8 && Rnd(0, 4) < 3) t = TileAir;
            if ((left || right) && y > 10) t = TileAir;
            if (left && y > H - RowsBelowPads - 1) t = TileStartPad;
            if (right && y > H - RowsBelowPads - 1) t = TileExitPad;
            if (left && y > H - RowsBelowPads) t = TileStartPadBody;
            if (right && y > H - RowsBelowPads) t = TileExitPadBody;
            float* cell = CellAt(x, y, LiveRows);
            memset(cell, 0, sizeof(float) * LevelCellSize);
            cell[CellCode] = (float)t;
        }
}

// Five switches, one in each eighth of the middle columns, each under its clearing.
void MyGame::PlaceSwitches() {
    int W = CaveW(), H = CaveH();
    int step = (W - 8) / SwitchCount;
    for (int k = 0; k < SwitchCount; k++) {
        PlayState[SwitchX + k] = (float)(k * step + Rand(1, (float)(step - 1)) + 4);
        PlayState[SwitchY + k] = (float)Rand(5, (float)(H - 4));
        if (k == 0 || k == SwitchCount - 1) PlayState[SwitchY + k] = (float)Rand(10, (float)(H - 6));
    }
    for (int k = 0; k < SwitchCount; k++) {
        int q = ((int)PlayState[SwitchOrder + k] + 1) * 10;
        int x = (int)PlayState[SwitchX + k], y = (int)PlayState[SwitchY + k];
        Put(x, y, q + TilePressed);
        Put(x + 1, y, q + TilePressedRight);
        Clearing(x, y);
    }
}

// Corridor code into every cell of the box that is not taken.
void MyGame::DigCells(int x0, int x1, int y0, int y1) {
    for (int x = x0; x <= x1; x++)
        for (int y = y0; y <= y1; y++)
            if (!Solid2(x, y)) Put(x, y, TileCorridor);
}

// A band wandering from left to right; the first one bends to pass by every switch.
void MyGame::DigCorridor(int pass) {
    int W = CaveW(), H = CaveH();
    int cy = Rand(8, (float)(H - 7));
    int half = pass == 0 ? 3 : 2;
    for (int x = 4; x < W - 5; x++) {
        DigCells(x, x, cy - half, cy + half - 1);
        for (int k = 0; pass == 0 && k < SwitchCount; k++) {
            int sx = (int)PlayState[SwitchX + k], sy = (int)PlayState[SwitchY + k];
            if (!(std::abs(sx - (x + 5)) < 5 || sx == x)) continue;
            int len = Rand(2, 4);
            if (sx == x) len = 12;
            DigCells(x - 1, x + 1, cy, cy);
            for (int i = 0; i < len; i++) {
                if (sy < cy) cy -= 1;
                if (cy < sy) cy += 1;
                DigCells(x - 1, x + 1, cy, cy);
            }
        }
        if (x > W - 12) {
            if (cy < 8) cy += 2;
            if (cy > H - 8) cy -= 2;
        }
        cy += Rand(-1, 1);
        if (cy < 4) cy = 4;
        if (cy > H - 2) cy = H - 2;
    }
}

// Every cell within r of (x, y), across and down, is corridor; cells outside the cave are not.
bool MyGame::AllCorridor(int x, int y, int r) {
    for (int i = x - r; i <= x + r; i++)
        for (int j = y - r; j <= y + r; j++)
            if (isAt(i, j) != TileCorridor) return false;
    return true;
}

// Draws cells of zone z (left, middle, right) until one sits amid corridor r cells deep on every
// side, r shrinking by one after every 26 corridor cells drawn, so that at r = 0 any corridor
// cell will do. A search that is not wanted ends at the first corridor cell it draws, after the
// same draws. Gives the cell found, or null.
float* MyGame::ZoneSearch(int z, bool wanted) {
    float W = PlayState[LevelW], H = PlayState[LevelH];
    const float lo[FriendCount] = {0, W * 0.3f, W * 0.7f}, hi[FriendCount] = {W * 0.3f, W * 0.65f, W};
    if (z < 0 || z >= FriendCount) return nullptr;
    int r = 3, tries = 25;
    for (int draws = 0; draws < ZoneSearchCap; draws++) {
        int x = Rand(lo[z], hi[z]);
        int y = Rand(0, H);
        if (isAt(x, y) != TileCorridor) continue;
        bool found = AllCorridor(x, y, r);
        if (--tries < 0) {
            r -= 1;
            tries = 25;
        }
        if (!wanted) return nullptr;
        if (found) return CellAt(x, y, LiveRows);
        if (r < 0) return nullptr;
    }
    Debuglog(fstr("Cave %i: zone %i has no corridor cell after %i draws", (int)PlayState[Level], z, ZoneSearchCap));
    return nullptr;
}

void MyGame::PlaceChain(float* cell) {
    cell[CellCode] = TileChain;
    cell[CellAngle] = Rnd(0, 360);
    cell[CellTurn] = (float)Rand(1, 2.5f);
    if (Rnd(0, 10) < 5) cell[CellTurn] = -cell[CellTurn];
    cell[CellPieces] = (float)Rand(4, 9);
}
