// A cave built for a test: GetLev for a chosen level set, level and clock reading, the staged
// cave's codes, and the staged cave as text, one character per tile, for the stored caves.
#pragma once

#include <cstdio>
#include <string>
#include "GameFixture.h"

class CaveTest : public GameTest {
protected:
    // GetLev for level `level` of level set d (in its own world) with the clock at `reading` ms
    // after the start.
    void Make(int d, int level, int reading) {
        G.FlushGame();
        G.Difficulty = d;
        G.Opt[OptLevelSet] = d;
        G.Opt[OptWorld] = d - 1;
        G.PlayState[MyGame::Level] = (float)(level - 1);
        testclock::Now = G.StartTick() + (long long)reading;
        G.GetLev();
    }

    int Code(int x, int y, int block = MyGame::NextRows) { return (int)G.CellAt(x, y, block)[MyGame::CellCode]; }

    // The staged cave as text: 25 rows of 50 characters, then one line per chain pivot, left to
    // right, with its angle, turn and pieces, then a line for every other cell whose fields 1..9
    // are not all 0. The characters: '.' air, '#' hazard, 'S' and 's' the start pad's top and
    // body, 'X' and 'x' the exit pad's, '1'..'5' the left half of the switch that is active in
    // that turn and 'a'..'e' its right half, 'F', 'G', 'H' friends 1..3, '@' a chain pivot,
    // '?' any other code.
    std::string CaveText() {
        static const char* const right = "abcde";
        std::string s, extra;
        char line[160];
        for (int y = 0; y < 25; y++) {
            for (int x = 0; x < 50; x++) {
                int c = Code(x, y);
                char ch = '?';
                if (c == MyGame::TileAir) ch = '.';
                if (c == MyGame::TileHazard) ch = '#';
                if (c == MyGame::TileStartPad) ch = 'S';
                if (c == MyGame::TileStartPadBody) ch = 's';
                if (c == MyGame::TileExitPad) ch = 'X';
                if (c == MyGame::TileExitPadBody) ch = 'x';
                if (c == MyGame::TileChain) ch = '@';
                if (c >= 20 && c <= 22) ch = (char)('F' + c - 20);
                if (c > 10 && c < 60 && c % 10 == 6) ch = (char)('0' + c / 10);
                if (c > 10 && c < 60 && c % 10 == 7) ch = right[c / 10 - 1];
                s += ch;
            }
            s += '\n';
        }
        for (int x = 0; x < 50; x++)
            for (int y = 0; y < 25; y++) {
                const float* f = G.CellAt(x, y, MyGame::NextRows);
                bool chain = (int)f[MyGame::CellCode] == MyGame::TileChain;
                if (chain) {
                    snprintf(line, sizeof line, "chain %d %d: angle %.4f turn %g pieces %g\n", x, y,
                             f[MyGame::CellAngle], f[MyGame::CellTurn], f[MyGame::CellPieces]);
                    s += line;
                }
                for (int i = 1; i < LevelCellSize; i++) {
                    bool chainField =
                        chain && (i == MyGame::CellAngle || i == MyGame::CellTurn || i == MyGame::CellPieces);
                    if (f[i] != 0 && !chainField) {
                        snprintf(line, sizeof line, "cell %d %d: field %d holds %g\n", x, y, i, f[i]);
                        extra += line;
                    }
                }
            }
        return s + extra;
    }
};
