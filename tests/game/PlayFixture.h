// A game in play for the tests of the play tick, the friends and the chains: a new game of the
// first level set in its starting room, with helpers that put the player somewhere, run updates
// until a landing and count what the particle pool holds.
#pragma once

#include "GameFixture.h"

class PlayTest : public GameTest {
protected:
    float* P = G.PlayState;

    void SetUp() override {
        GameTest::SetUp();
        G.Opt[OptLevelSet] = 1;
        G.Difficulty = 1;
        G.GameState = StateLoadGame;
        Step();
        ASSERT_EQ(G.GameState, StateGame);
    }

    // The player still, in the air at (x, y), without landing grace.
    void PlaceAt(float x, float y) {
        P[MyGame::PlayerX] = x;
        P[MyGame::PlayerY] = y;
        P[MyGame::SpeedX] = P[MyGame::SpeedY] = 0;
        P[MyGame::LandTimer] = 0;
    }

    // Updates until the player lands on something; false when 200 updates were not enough.
    bool UntilLanded() {
        for (int i = 0; i < 200; i++) {
            Step();
            if (P[MyGame::LandTimer] == 2) return true;
        }
        return false;
    }

    static int LiveParticles() {
        int n = 0;
        for (int i = 0; i < ParticleCount; i++) n += ThisGame.Particles[i * ParticleSize] != 0;
        return n;
    }

    // The canvas point of cell (x, y) as the tick works it out on the 800 x 600 canvas.
    static float CanvasX(float x) { return 8 + 16 * x; }
    static float CanvasY(float y) { return 108 + 16 * y; }

    // The player just above the open exit of the starting room and falling: the next update lands
    // on it, pays the exit's bonus and stages the next cave.
    void AboveTheOpenExit() {
        PlaceAt(47, 19);
        P[MyGame::SpeedY] = 0.5f;
    }
};
