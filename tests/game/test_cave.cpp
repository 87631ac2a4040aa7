// The cave generator and the cell queries: the same clock reading gives the same cave and another
// reading another; hazard strokes skip cells outside the cave; chains by level set and level;
// and over a thousand caves per level set and level, the invariants of every staged cave (pads,
// one switch of each queue place in its own eighth of the columns, a friend in every zone, no
// digging codes, live rows untouched, every switch and the exit reachable from the start).
#include <cstdio>
#include <cstring>
#include <queue>
#include <string>
#include <vector>
#include "CaveFixture.h"

namespace {

using G_ = MyGame;

class Cave : public CaveTest {
protected:
    std::vector<float> Staged() {
        const float* first = G.CellAt(0, 0, G_::NextRows);
        return std::vector<float>(first, first + 25 * LevelRowWidth * LevelCellSize);
    }

    // What is wrong with the staged cave, or "" when nothing is.
    std::string Check(int d) {
        char msg[160];
        auto fail = [&](const char* what, int x, int y) {
            snprintf(msg, sizeof msg, "%s at (%d, %d)", what, x, y);
            return std::string(msg);
        };
        int pairs[6] = {0}, eighths[5] = {0}, friends[3] = {0}, chains = 0;
        for (int y = 0; y < 25; y++)
            for (int x = 0; x < 50; x++) {
                const float* cell = G.CellAt(x, y, G_::NextRows);
                int c = (int)cell[0];
                for (int f = 0; f < LevelCellSize; f++)
                    if (cell[f] == G_::TileCorridor || cell[f] == G_::TileClearing) return fail("digging code left", x, y);
                int pad = x < 5 ? (y == 20 ? 2 : y > 20 ? 3 : 0) : x > 44 ? (y == 20 ? 4 : y > 20 ? 5 : 0) : 0;
                if (pad && c != pad) return fail("pad overwritten", x, y);
                if (!pad && c >= 2 && c <= 7) return fail("pad code outside the pads", x, y);
                if (y == 0 && c != G_::TileHazard) return fail("gap in the hazard ceiling", x, y);
                if (c > 10 && c % 10 == 6) {
                    int q = c / 10;
                    if (q > 5 || Code(x + 1, y) != c + 1) return fail("broken switch", x, y);
                    pairs[q]++;
                    // The k-th switch from the left lies in columns 8 k + 5 .. 8 k + 11, the outer
                    // two in rows 10..19, the others in rows 5..21.
                    int k = (x - 5) / 8;
                    bool outer = k == 0 || k == 4;
                    if (x < 5 || x > 43 || (x - 5) % 8 > 6) return fail("switch between the eighths", x, y);
                    if (y < (outer ? 10 : 5) || y > (outer ? 19 : 21)) return fail("switch row", x, y);
                    eighths[k]++;
                } else if (c > 10 && c % 10 == 7) {
                    if (Code(x - 1, y) != c - 1) return fail("broken switch", x, y);
                } else if (c >= 20 && c <= 22) {
                    int lo[3] = {0, 15, 35}, hi[3] = {15, 33, 49};
                    if (x < lo[c - 20] || x > hi[c - 20]) return fail("friend outside its zone", x, y);
                    friends[c - 20]++;
                } else if (c == G_::TileChain) {
                    float turn = cell[G_::CellTurn], pieces = cell[G_::CellPieces], angle = cell[G_::CellAngle];
                    bool ok = (turn == 1 || turn == 2 || turn == 3 || turn == -1 || turn == -2 || turn == -3) &&
                              pieces >= 4 && pieces <= 9 && angle >= 0 && angle <= 360;
                    if (!ok) return fail("chain fields", x, y);
                    chains++;
                } else if (c != 0 && c != 1 && !pad) {
                    return fail("unknown code", x, y);
                }
            }
        for (int q = 1; q <= 5; q++)
            if (pairs[q] != 1) return fail("switch queue place count", q, pairs[q]);
        for (int k = 0; k < 5; k++)
            if (eighths[k] != 1) return fail("switch count in an eighth", k, eighths[k]);
        for (int z = 0; z < 3; z++)
            if (friends[z] != 1) return fail("friend count", z, friends[z]);
        if (chains > (d == 1 ? 1 : 3)) return fail("too many chains", d, chains);
        return "";
    }

    // Every switch and the exit can be reached from the air above the start pad through cells
    // that are neither hazard nor solid: a switch when a cell above either half is reached.
    bool Reachable() {
        bool seen[25][50] = {};
        std::queue<std::pair<int, int>> todo;
        auto open = [&](int x, int y) {
            if (x < 0 || x >= 50 || y < 0 || y >= 25) return false;
            int c = Code(x, y);
            return c == 0 || c == G_::TileChain || (c >= 20 && c <= 22);
        };
        for (int x = 0; x < 5; x++)
            if (open(x, 19)) {
                seen[19][x] = true;
                todo.push({x, 19});
            }
        while (!todo.empty()) {
            auto [x, y] = todo.front();
            todo.pop();
            const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto& s : step) {
                int nx = x + s[0], ny = y + s[1];
                if (open(nx, ny) && !seen[ny][nx]) {
                    seen[ny][nx] = true;
                    todo.push({nx, ny});
                }
            }
        }
        bool exit = false;
        for (int x = 45; x < 50; x++) exit = exit || seen[19][x];
        int switches = 0;
        for (int y = 1; y < 25; y++)
            for (int x = 0; x < 50; x++) {
                int c = Code(x, y);
                if (c > 10 && c % 10 == 6 && (seen[y - 1][x] || seen[y - 1][x + 1])) switches++;
            }
        return exit && switches == 5;
    }
};

TEST_F(Cave, TheClockReadingDecidesTheCave) {
    Make(2, 4, 5000);
    std::vector<float> first = Staged();
    Make(2, 4, 5000);
    EXPECT_EQ(Staged(), first) << "the same reading gives the same cave";
    Make(2, 4, 5001);
    EXPECT_NE(Staged(), first) << "another reading gives another cave";
    Make(2, 5, 5000);
    EXPECT_NE(Staged(), first) << "another level gives another cave";
}

TEST_F(Cave, GetLevStagesTheNextCaveAndLeavesTheLiveOne) {
    // A live cave to keep: the starting room with a friend in it and followers.
    G.GameState = StateLoadGame;
    Step();
    ASSERT_EQ(G.GameState, StateGame);
    G.Put(10, 10, G_::TileFriend);
    G.PlayState[G_::Followers + 1] = 2;
    G.PlayState[G_::FriendX + 1] = 300;
    std::vector<float> live(G.LevelMap, G.LevelMap + 25 * LevelRowWidth * LevelCellSize);
    G.Difficulty = 1;
    G.GetLev();
    EXPECT_EQ(std::vector<float>(G.LevelMap, G.LevelMap + live.size()), live);
    EXPECT_EQ(G.PlayState[G_::Level], 1);
    EXPECT_EQ(G.PlayState[G_::ScrollIn], 50);
    EXPECT_EQ(G.PlayState[G_::SwitchesPressed], 0);
    EXPECT_EQ(G.PlayState[G_::BonusTimer], 3629);
    EXPECT_EQ(G.KeyLock[G_::LockFlap], 1000);
    for (int k = 1; k <= 3; k++) {
        EXPECT_EQ(G.PlayState[G_::Followers + k], 0) << k;
        EXPECT_EQ(G.PlayState[G_::FriendX + k], -256) << k;
    }
    EXPECT_EQ(G.TrailX[99], -256);
    EXPECT_EQ(Check(1), "");
}

TEST_F(Cave, CellQueriesOutsideTheCave) {
    G.FlushGame();
    G.PlayState[G_::LevelW] = 50;
    G.PlayState[G_::LevelH] = 25;
    struct Case {
        int x, y;
    };
    const Case outside[] = {{-1, 0}, {0, -1}, {50, 0}, {0, 25}, {-1000, -1000}, {59, 24}, {49, 50}, {1 << 30, 3}};
    for (const Case& c : outside) {
        G.Put(c.x, c.y, G_::TileHazard);
        EXPECT_EQ(G.isAt(c.x, c.y), 0) << c.x << "," << c.y;
        EXPECT_EQ(G.Solid(c.x, c.y), 1) << c.x << "," << c.y;
        EXPECT_EQ(G.Solid2(c.x, c.y), 1) << c.x << "," << c.y;
    }
    for (float v : G.LevelMap) ASSERT_EQ(v, 0) << "a write outside the cave reached the store";

    struct Code {
        int code, solid, taken;
    };
    const Code codes[] = {{0, 0, 0},  {1, 0, 0},  {2, 1, 1},  {5, 1, 1},  {6, 1, 1},  {7, 1, 1},  {11, 0, 0},
                          {16, 1, 1}, {17, 1, 1}, {20, 0, 0}, {21, 0, 1}, {22, 0, 1}, {26, 0, 1}, {57, 0, 1}};
    for (const Code& c : codes) {
        G.Put(7, 7, c.code);
        EXPECT_EQ(G.isAt(7, 7), c.code);
        EXPECT_EQ(G.Solid(7, 7), c.solid) << c.code;
        EXPECT_EQ(G.Solid2(7, 7), c.taken) << c.code;
    }
}

TEST_F(Cave, HazardStrokesSkipCellsOutsideTheCave) {
    struct Case {
        int world, len, x, y, dir, cells;
    };
    const Case cases[] = {
        {0, 5, 10, 10, 0, 9},     // a line across, centred: 9 cells
        {0, 5, 10, 10, 1, 9},     // and down
        {0, 9, 48, 3, 0, 10},     // reaching past the right edge: columns 40..49 only
        {0, 9, 2, 24, 1, 9},      // past the bottom: rows 16..24
        {0, 5, 50, 25, 0, 0},     // drawn at column 50, row 25: nothing inside
        {2, 5, 5, 5, 0, 16},      // a hollow square of side 5
        {2, 7, 1, 1, 0, 9},       // cut by the top-left corner: the two far sides, 5 + 5 cells sharing one
        {1, 8, 30, 12, 0, 26},    // a ring: its 36 points fall on 26 cells, drawn below
        {1, 8, 0, 0, 0, 0},       // a ring left of and above the cave: nothing inside
    };
    for (const Case& c : cases) {
        G.FlushGame();
        G.PlayState[G_::LevelW] = 50;
        G.PlayState[G_::LevelH] = 25;
        G.Opt[OptWorld] = c.world;
        G.HazardStroke(c.len, c.x, c.y, c.dir);
        int cells = 0;
        for (int y = 0; y < 25; y++)
            for (int x = 0; x < 50; x++) cells += G.isAt(x, y) == G_::TileHazard;
        EXPECT_EQ(cells, c.cells) << "world " << c.world << " at " << c.x << "," << c.y;
        if (c.world == 1 && c.x == 30) {
            // h = 8 / 2 = 4 about (26, 8): point i is cell (26 + floor(4 Sin(10 i)), 8 - floor(4 Cos(10 i))).
            // Sin and Cos come back as floats, so the halves at 30, 60, 120, ... degrees are exact
            // and floor to 2 or -2; Cos(90) and Sin(180) are a hair above 0 (floor 0), Cos(270) a
            // hair below (floor -1, the cell of 260 degrees again). Columns 22..30, rows 4..12:
            const char* const ring[9] = {
                "....#....",   // 0 degrees
                ".######..",   // 320..350 and 10..30
                "#......#.",   // 300, 310 and 50, 60
                "#......#.",
                "#......##",   // 280 on the left; 80 and 90 on the right
                "#......#.",
                "#......#.",
                "#......#.",
                ".######..",   // 140..220
            };
            for (int y = 0; y < 9; y++)
                for (int x = 0; x < 9; x++)
                    EXPECT_EQ(G.isAt(22 + x, 4 + y), ring[y][x] == '#' ? G_::TileHazard : G_::TileAir)
                        << "cell " << 22 + x << "," << 4 + y;
        }
        for (float v : G.LevelMap) ASSERT_TRUE(v == 0 || v == 1);
        int beyond = 0;
        for (int y = 0; y < LevelRows; y++)
            for (int x = 50; x < LevelRowWidth; x++) beyond += G.LevelMap[(y * LevelRowWidth + x) * LevelCellSize] != 0;
        EXPECT_EQ(beyond, 0);
    }
}

TEST_F(Cave, ChainsByLevelSetAndLevel) {
    struct Case {
        int d, level;
        bool some;   // at least one cave of the hundred has a chain
        int most;    // chains in any one cave at most
    };
    const Case cases[] = {
        {1, 1, false, 0}, {1, 2, false, 0}, {1, 3, true, 1}, {1, 8, true, 1},
        {2, 1, false, 0}, {2, 2, true, 3},  {3, 1, true, 3}, {3, 6, true, 3},
    };
    for (const Case& c : cases) {
        int with = 0, most = 0;
        for (int i = 0; i < 100; i++) {
            Make(c.d, c.level, 7000 + 131 * i);
            int chains = 0;
            for (int y = 0; y < 25; y++)
                for (int x = 0; x < 50; x++) chains += Code(x, y) == G_::TileChain;
            with += chains > 0;
            if (chains > most) most = chains;
        }
        EXPECT_EQ(with > 0, c.some) << "set " << c.d << " level " << c.level;
        EXPECT_LE(most, c.most) << "set " << c.d << " level " << c.level;
    }
}

TEST_F(Cave, ThousandsOfCavesKeepTheirShapeAndCanBePlayed) {
    struct Case {
        int d, level;
    };
    const Case cases[] = {{1, 1}, {1, 3}, {1, 10}, {2, 1}, {2, 4}, {2, 10}, {3, 1}, {3, 4}, {3, 10}};
    constexpr int Seeds = 1000;
    double lastHazard = 0;
    for (const Case& c : cases) {
        long hazard = 0;
        for (int i = 0; i < Seeds; i++) {
            Make(c.d, c.level, 20000 + 977 * i);
            std::string bad = Check(c.d);
            ASSERT_EQ(bad, "") << "set " << c.d << " level " << c.level << " seed " << i;
            ASSERT_TRUE(Reachable()) << "a switch or the exit out of reach: set " << c.d << " level " << c.level
                                     << " seed " << i;
            for (int y = 1; y < 25; y++)
                for (int x = 0; x < 50; x++) hazard += Code(x, y) == G_::TileHazard;
        }
        printf("set %d level %2d: %.1f%% hazard\n", c.d, c.level, 100.0 * hazard / (Seeds * 24.0 * 50));
        // Hazard grows with the level inside a level set.
        if (c.level > 1) {
            EXPECT_GT(hazard, lastHazard) << "set " << c.d << " level " << c.level;
        }
        lastHazard = (double)hazard;
    }
}

}  // namespace
