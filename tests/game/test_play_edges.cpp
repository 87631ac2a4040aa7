// The play tick at its edges, each just inside and just outside: a landing on the edge of the
// next platform, a wall that stops the steering, on the player's row and on the row below, the
// distance moved per update at each time scale, a landing after a tick long enough to carry the
// player into the floor, the grace after a landing and during a scroll-in, and the exit's bonus
// by followers and bonus time.
#include <cmath>
#include "PlayFixture.h"

namespace {

using G_ = MyGame;

class PlayEdges : public PlayTest {};

TEST_F(PlayEdges, LandingOnTheEdgeOfTheNextPlatform) {
    // The player falls from row 9 onto single tiles in row 12; its cell is column 20 from x 19.5
    // to 20.5, and the tile beside it holds it only within 0.15 of that side.
    struct Case {
        const char* what;
        float x;
        int col1, code1, col2, code2;   // col2 -1: one tile only
        float landsAt, pressed;
    };
    const Case cases[] = {
        {"0.855 toward the tile on the right", 20.355f, 21, 6, -1, 0, 11, 0},
        {"0.845 toward the tile on the right", 20.345f, 21, 6, -1, 0, 19, 0},
        {"0.145 toward the tile on the left", 19.645f, 19, 6, -1, 0, 11, 0},
        {"0.155 toward the tile on the left", 19.655f, 19, 6, -1, 0, 19, 0},
        // Over two tiles the edge's tile wins: the active switch beside a pressed one is pressed.
        {"own tile pressed, active switch on the right", 20.4f, 20, 6, 21, 16, 11, 1},
        {"own tile pressed, active switch on the left", 19.6f, 20, 6, 19, 16, 11, 1},
        {"own tile the active switch, pressed one on the right", 20.4f, 20, 16, 21, 6, 11, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        P[G_::SwitchesPressed] = 0;
        G.Put(c.col1, 12, c.code1);
        if (c.col2 >= 0) G.Put(c.col2, 12, c.code2);
        PlaceAt(c.x, 9);
        ASSERT_TRUE(UntilLanded()) << c.what;
        EXPECT_EQ(P[G_::PlayerY], c.landsAt) << c.what;
        EXPECT_EQ(P[G_::SwitchesPressed], c.pressed) << c.what;
    }
}

TEST_F(PlayEdges, APlayerCarriedIntoTheFloorByOneLongTickLandsOnTopOfIt) {
    // Falling at 2.55 from row 18.9, one update 128 ms after the last (time scale 7.68, motion
    // 7.68 x 0.9 = 6.912) carries the player 6.912 x 2.55 x 0.08 = 1.41 rows down, to 20.31:
    // inside the start pad's row. At 100 ms a flap's fall ends inside it the same way. Either
    // way the landing puts the player on the pad (row 19), from where it runs to the exit.
    struct Case {
        const char* what;
        int firstGap, gap;
        float y, speedY;
    };
    const Case cases[] = {
        {"the first update after the focus came back", 128, 16, 18.9f, 2.55f},
        {"updates 100 ms apart after a flap", 100, 100, 19, -2.5f},
        {"updates 16 ms apart after a flap", 16, 16, 19, -2.5f},
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceAt(25, c.y);
        P[G_::SpeedY] = c.speedY;
        Step(1, c.firstGap);
        for (int i = 0; i < 100 && P[G_::LandTimer] != 2; i++) Step(1, c.gap);
        ASSERT_EQ(P[G_::LandTimer], 2) << c.what;
        EXPECT_EQ(P[G_::PlayerY], 19) << c.what;
        Hold(GLFW_KEY_RIGHT);
        for (int i = 0; i < 300 && P[G_::ScrollIn] == 0; i++) Step(1, c.gap);
        Hold(GLFW_KEY_RIGHT, false);
        EXPECT_GT(P[G_::ScrollIn], 0) << c.what << ": the run to the exit stopped at x " << P[G_::PlayerX];
        EXPECT_EQ(P[G_::Lives], 3) << c.what;
    }
}

TEST_F(PlayEdges, AWallStopsTheSteeringWithinItsReach) {
    // One update at 16 ms: a player that is not stopped moves 0.96 x 0.9 x 0.15 = 0.1296 tiles
    // at speed 1. A wall tile left of the player's middle stops it within 0.35 of the cell edge
    // before it, one right of it within 0.35 after; the row below counts once the player is more
    // than 0.15 into its row.
    struct Case {
        const char* what;
        float x, y;
        int wall;
        bool belowOnly;   // the wall is one tile in the row under the player's, else a column
        float speed;
        bool stops;
    };
    const Case cases[] = {
        {"wall on the left, 0.345 into the cell", 20.845f, 19, 20, false, -1, true},
        {"wall on the left, 0.355 into the cell", 20.855f, 19, 20, false, -1, false},
        {"wall on the right, 0.655 into the cell", 20.155f, 19, 21, false, 1, true},
        {"wall on the right, 0.645 into the cell", 20.145f, 19, 21, false, 1, false},
        {"wall on the right, moving left", 20.3f, 19, 21, false, -1, false},
        {"wall on the left, moving right", 20.7f, 19, 20, false, 1, false},
        {"row below, 0.155 into the row", 20.8f, 10.155f, 20, true, -1, true},
        {"row below, 0.145 into the row", 20.8f, 10.145f, 20, true, -1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.belowOnly) G.Put(c.wall, (int)c.y + 1, G_::TileStartPadBody);
        else
            for (int y = 1; y < 20; y++) G.Put(c.wall, y, G_::TileStartPadBody);
        PlaceAt(c.x, c.y);
        P[G_::SpeedX] = c.speed;
        Step();
        EXPECT_NEAR(P[G_::PlayerX], c.stops ? c.x : c.x + 0.1296f * c.speed, 1e-4) << c.what;
    }
}

TEST_F(PlayEdges, DistanceMovedPerUpdateFollowsTheTimeScale) {
    // Per update: time scale x 0.9 x speed x 0.15 across and x 0.08 down, the time scale being
    // the update's milliseconds, held to 5..128, over 16.667.
    struct Case {
        int ms;
        float speedX, speedY, dx, dy;
    };
    const Case cases[] = {
        {16, 1, 2, 0.1296f, 0.13824f},          // time scale 0.96
        {16, -0.5f, -2.5f, -0.0648f, -0.1728f},
        {32, 1, 0, 0.2592f, 0},                 // 1.92
        {128, -1, 1, -1.0368f, 0.55296f},       // 7.68
        {300, 1, 0, 1.0368f, 0},                // held to 128 ms
        {2, 1, 0, 0.0405f, 0},                  // held to 5 ms: 0.3
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceAt(25, 10);
        P[G_::SpeedX] = c.speedX;
        P[G_::SpeedY] = c.speedY;
        Step(1, c.ms);
        EXPECT_NEAR(P[G_::PlayerX], 25 + c.dx, 1e-4) << c.ms << " ms, speed " << c.speedX;
        EXPECT_NEAR(P[G_::PlayerY], 10 + c.dy, 1e-4) << c.ms << " ms, speed " << c.speedY;
    }
}

TEST_F(PlayEdges, NoDeathInTheTwoTicksAfterAFlapFromAPlatform) {
    // A hazard block appears where the player is, in the tick of the flap or a later one.
    struct Case {
        int ticksAfterFlap;
        bool dies;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        SetUp();
        PlaceAt(20, 19);
        Step(2);
        ASSERT_EQ(P[G_::LandTimer], 2) << "standing on the start pad";
        Hold(GLFW_KEY_Z);
        for (int t = 0; t <= c.ticksAfterFlap; t++) {
            if (t == c.ticksAfterFlap)
                G.Put((int)std::lround(P[G_::PlayerX]), (int)std::lround(P[G_::PlayerY]), G_::TileHazard);
            Step();
            if (t == 0) {
                ASSERT_EQ(P[G_::SpeedY], -2.5f) << "the flap";
            }
        }
        Hold(GLFW_KEY_Z, false);
        EXPECT_EQ(P[G_::Lives], c.dies ? 2 : 3) << "contact " << c.ticksAfterFlap << " ticks after the flap";
    }
}

TEST_F(PlayEdges, NoDeathWhileTheNextCaveScrollsIn) {
    AboveTheOpenExit();
    Step();
    ASSERT_EQ(P[G_::Level], 1);
    while (P[G_::ScrollIn] > 0) {
        G.Put((int)std::lround(P[G_::PlayerX]), 19, G_::TileHazard);
        Step();
        ASSERT_EQ(P[G_::Lives], 3) << "a hazard met with " << P[G_::ScrollIn] << " columns to come";
    }
}

TEST_F(PlayEdges, TheExitPaysTheMultiplierTimesFivePlusABonusPointPerThirtyTicks) {
    struct Case {
        int followers;
        float bonusTimer;
        float points;
    };
    const Case cases[] = {
        {0, 0, 5},      {0, 29.5f, 5},     {0, 30, 6},         {0, -40, 5},   // no time left counts as 0
        {1, 95, 16},    {2, 3629, 375},    {3, 3629, 625},     {3, 61, 35},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int n = 1; n <= c.followers; n++) P[G_::Followers + n] = (float)n;
        P[G_::FollowerCount] = (float)c.followers;
        P[G_::BonusTimer] = c.bonusTimer;
        AboveTheOpenExit();
        Step();
        EXPECT_EQ(P[G_::Level], 1) << c.followers << " followers, bonus time " << c.bonusTimer;
        EXPECT_EQ(P[G_::Score], c.points) << c.followers << " followers, bonus time " << c.bonusTimer;
    }
}

}  // namespace
