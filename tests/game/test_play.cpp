// The play tick over whole updates with the key state filled by hand and the clock stepped: the
// starting room, a flap and gravity, landings on every kind of platform, walls, the switches in
// their order and the exit that opens after the fifth, deaths on hazards, chains and the fall,
// the respawn frozen until the controls are let go, the end of the game, the 50-tick scroll-in
// with its dust, its backdrop moving left and the trail waiting, and the bonus timer. Saves
// pictures of the starting room, a scroll-in and a death burst.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>
#include "PlayFixture.h"

namespace {

using G_ = MyGame;

class Play : public PlayTest {
protected:
    // The player's gravity per update at the fixture's pace: 16 ms / (1000/60) = 0.96, and
    // 0.96 x 0.9 x 0.15 = 0.1296.
    static constexpr float Pull = 0.1296f;
};

TEST_F(Play, EveryLevelSetStartsInTheStartingRoom) {
    for (int set = 1; set <= 3; set++) {
        int plays = G.Opt[OptPlays];
        G.Opt[OptLevelSet] = set;
        G.GameState = StateLoadGame;
        Step();
        EXPECT_EQ(G.Opt[OptWorld], set - 1);
        EXPECT_EQ(G.Opt[OptPlays], plays + 1);
        EXPECT_EQ(P[G_::Level], 0);
        EXPECT_EQ(P[G_::Lives], 3);
        EXPECT_EQ(P[G_::SwitchesPressed], 5) << "the room's exit is open at once";
        EXPECT_EQ(P[G_::PlayerX], 25);
        EXPECT_EQ(P[G_::PlayerY], 19);
        for (int y = 0; y < 25; y++)
            for (int x = 0; x < 50; x++) {
                int want = y == 0 ? 1 : y < 20 ? 0 : x > 44 ? (y == 20 ? 4 : 5) : (y == 20 ? 2 : 3);
                ASSERT_EQ(G.isAt(x, y), want) << x << "," << y;
            }
    }
    Step(3);
    EXPECT_EQ(P[G_::PlayerY], 19) << "standing on the start pad";
    EXPECT_EQ(Drawn(ImgPlayer), 1);
    SaveFrame("starting_room.png");
}

TEST_F(Play, ALevelSetOutOfRangePlaysTheNearestWorld) {
    struct Case {
        int set, world;
    };
    const Case cases[] = {{0, 0}, {-7, 0}, {INT_MIN, 0}, {4, 2}, {INT_MAX, 2}};
    for (const Case& c : cases) {
        G.Opt[OptLevelSet] = c.set;
        G.Opt[OptPlays] = INT_MAX;
        G.GameState = StateLoadGame;
        Step(2);
        EXPECT_EQ(G.Opt[OptWorld], c.world) << c.set;
        EXPECT_EQ(G.Opt[OptPlays], INT_MAX) << "the count stops at the top";
        EXPECT_EQ(Drawn(ImgTiles, 12 * c.world), 50) << "the hazard ceiling of world " << c.world;
    }
    G.Opt[OptLevelSet] = 1;
}

TEST_F(Play, OneFlapPerPressThenGravity) {
    Step(2);
    ASSERT_EQ(P[G_::LandTimer], 2);
    Hold(GLFW_KEY_Z);
    int flaps = 0;
    std::vector<float> speeds;
    for (int i = 0; i < 80; i++) {
        Step();
        flaps += P[G_::SpeedY] == -2.5f;
        speeds.push_back(P[G_::SpeedY]);
    }
    EXPECT_EQ(flaps, 1) << "a held button flaps once";
    // Up and back down: from the flap's -2.5, gravity adds the same pull every update until the
    // landing (-2.5 + 19 x 0.1296 = -0.0376 on the 20th).
    for (int i = 0; i < 20; i++) EXPECT_NEAR(speeds[i], -2.5f + i * Pull, 1e-4) << i;
    EXPECT_LT(*std::min_element(speeds.begin(), speeds.end()), 0);
    EXPECT_EQ(P[G_::PlayerY], 19) << "back on the pad";
    Hold(GLFW_KEY_Z, false);
    Step();
    Hold(GLFW_KEY_Z);
    Step();
    EXPECT_EQ(P[G_::SpeedY], -2.5f) << "a fresh press flaps again";
    float y = P[G_::PlayerY];
    Step();
    EXPECT_LT(P[G_::PlayerY], y);
}

TEST_F(Play, FallingSpeedIsCapped) {
    PlaceAt(10, 1);
    P[G_::SpeedY] = 5.99f;
    Step();
    EXPECT_EQ(P[G_::SpeedY], 6);
    ASSERT_TRUE(UntilLanded());
    EXPECT_EQ(P[G_::PlayerY], 19) << "a fast fall still lands on the pad";
}

TEST_F(Play, LandingOnEachKindOfPlatform) {
    struct Case {
        const char* what;
        int code;
        float pressed;
        float landsAt;
        float pressedAfter;
        int level;
        float points;
        int codeAfter;
    };
    const Case cases[] = {
        {"the active switch", 16, 0, 11, 1, 0, 25, 6},
        {"a waiting switch, not solid", 26, 0, 19, 0, 0, 0, 26},
        {"a pressed switch", 6, 3, 11, 3, 0, 0, 6},
        {"the closed exit", 4, 4, 11, 4, 0, 0, 4},
        {"the open exit", 4, 5, 11, 0, 1, 5, 5},   // and the cave has moved a column left
    };
    for (const Case& c : cases) {
        SetUp();
        G.Put(20, 12, c.code);
        G.Put(21, 12, c.code + 1);
        P[G_::SwitchesPressed] = c.pressed;
        PlaceAt(20.2f, 9);
        ASSERT_TRUE(UntilLanded()) << c.what;
        EXPECT_EQ(P[G_::PlayerY], c.landsAt) << c.what;
        EXPECT_EQ(P[G_::SwitchesPressed], c.pressedAfter) << c.what;
        EXPECT_EQ(P[G_::Level], c.level) << c.what;
        EXPECT_EQ(P[G_::Score], c.points) << c.what;
        EXPECT_EQ(G.isAt(20, 12), c.codeAfter) << c.what;
    }
}

TEST_F(Play, WallsStopThePlayer) {
    struct Case {
        int key, wall;
        float from;
        int ms;
    };
    const Case cases[] = {
        {GLFW_KEY_RIGHT, 30, 27, 16}, {GLFW_KEY_LEFT, 20, 23, 16},
        {GLFW_KEY_RIGHT, 30, 27, 32}, {GLFW_KEY_LEFT, 20, 23, 32},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int y = 1; y < 20; y++) G.Put(c.wall, y, G_::TileStartPadBody);
        PlaceAt(c.from, 19);
        Hold(c.key);
        Step(120, c.ms);
        Hold(c.key, false);
        float x = P[G_::PlayerX];
        if (c.key == GLFW_KEY_RIGHT) {
            EXPECT_GT(x, c.wall - 1.0f);
            EXPECT_LT(x, c.wall - 0.5f) << "the player's middle stays out of the wall";
        } else {
            EXPECT_LT(x, c.wall + 1.0f);
            EXPECT_GT(x, c.wall + 0.5f);
        }
    }
}

TEST_F(Play, SwitchesInTheirOrderThenTheExit) {
    // Five switches on a shelf, their queue places out of order from left to right.
    const int place[5] = {3, 1, 5, 2, 4};
    for (int k = 0; k < 5; k++) {
        G.Put(6 + 7 * k, 12, place[k] * 10 + 6);
        G.Put(7 + 7 * k, 12, place[k] * 10 + 7);
    }
    P[G_::SwitchesPressed] = 0;
    P[G_::BonusTimer] = 0;
    for (int turn = 1; turn <= 5; turn++) {
        // Land on the switch of the next place; the others cannot be landed on.
        int active = -1;
        for (int k = 0; k < 5; k++)
            if (G.isAt(6 + 7 * k, 12) == 16) active = k;
        ASSERT_EQ(place[active], turn);
        for (int k = 0; k < 5; k++) {
            if (k == active) continue;
            EXPECT_EQ(G.Solid(6 + 7 * k, 12), place[k] < turn) << "turn " << turn << " switch " << k;
        }

        // The exit holds the player but leads nowhere before the fifth switch.
        PlaceAt(47, 17);
        ASSERT_TRUE(UntilLanded());
        EXPECT_EQ(P[G_::Level], 0) << "turn " << turn;

        memset(G.Particles, 0, sizeof G.Particles);
        PlaceAt(6.2f + 7 * active, 9);
        ASSERT_TRUE(UntilLanded());
        EXPECT_EQ(P[G_::SwitchesPressed], turn);
        EXPECT_EQ(G.isAt(6 + 7 * active, 12), 6);
        EXPECT_EQ(G.isAt(7 + 7 * active, 12), 7);
        // Ten sparks from each half of the pressed switch, a ring of twenty from each half of the
        // next one (or one above the opened exit), and the score.
        EXPECT_EQ(LiveParticles(), turn < 5 ? 61 : 41) << "turn " << turn;
        EXPECT_EQ(P[G_::Score], 25 * turn);
    }
    PlaceAt(47, 17);
    ASSERT_TRUE(UntilLanded());
    EXPECT_EQ(P[G_::Level], 1);
    EXPECT_EQ(P[G_::ScrollIn], 49) << "the first column came in with the landing";
    EXPECT_EQ(P[G_::Score], 125 + 5) << "the exit with no bonus time left pays 5";
}

TEST_F(Play, WhatKills) {
    struct Case {
        const char* what;
        bool standing;
        int code;
        float y;
        bool dies;
    };
    const Case cases[] = {
        {"a hazard block in flight", false, 1, 15, true},
        {"a hazard block while standing", true, 1, 19, false},
        {"a chain's pivot piece", false, 11, 15, true},
        {"the fall out of the cave", false, 0, 24.5f, true},
        {"open air", false, 0, 15, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.y > 20)
            for (int y = 20; y < 25; y++) G.Put(20, y, 0);   // a hole in the floor
        PlaceAt(20, c.y);
        if (c.standing) Step(2);
        if (c.code) G.Put(20, (int)c.y, c.code);
        if (c.code == G_::TileChain) {
            float* cell = G.CellAt(20, (int)c.y, G_::LiveRows);
            cell[G_::CellTurn] = 1;
            cell[G_::CellPieces] = 4;
        }
        P[G_::FollowerCount] = 1;
        P[G_::Followers + 1] = 1;
        int bits = LiveParticles();
        Step();
        EXPECT_EQ(P[G_::Lives], c.dies ? 2 : 3) << c.what;
        if (!c.dies) continue;
        EXPECT_EQ(P[G_::PlayerX], 2) << c.what;
        EXPECT_EQ(P[G_::PlayerY], 19) << c.what;
        EXPECT_EQ(P[G_::Frozen], 1) << c.what;
        EXPECT_EQ(P[G_::FollowerCount], 0) << "followers are lost: " << c.what;
        EXPECT_EQ(P[G_::Followers + 1], 0) << c.what;
        EXPECT_GE(LiveParticles(), bits + 40) << c.what;
    }
    SetUp();
    G.Put(20, 15, 1);
    PlaceAt(20, 15);
    Step(8);
    SaveFrame("death_burst.png");
}

TEST_F(Play, FrozenAfterARespawnUntilEveryControlIsLetGo) {
    G.Put(20, 15, 1);
    PlaceAt(20, 15);
    Hold(GLFW_KEY_RIGHT);
    Step();
    ASSERT_EQ(P[G_::Lives], 2);
    Hold(GLFW_KEY_Z);
    Step(20);
    EXPECT_EQ(P[G_::Frozen], 1);
    EXPECT_EQ(P[G_::PlayerX], 2) << "no motion while frozen";
    EXPECT_EQ(P[G_::PlayerY], 19);
    EXPECT_GE(P[G_::SpeedY], 0) << "no flap while frozen";
    Hold(GLFW_KEY_RIGHT, false);
    Step(3);
    EXPECT_EQ(P[G_::Frozen], 1) << "the flap button is still held";
    Hold(GLFW_KEY_Z, false);
    Step();
    EXPECT_EQ(P[G_::Frozen], 0);
    Hold(GLFW_KEY_Z);
    Step();
    EXPECT_EQ(P[G_::SpeedY], -2.5f);
}

TEST_F(Play, TheGameEndsBelowNoLives) {
    P[G_::Lives] = 0;
    P[G_::Score] = 40;
    G.Put(20, 15, 1);
    PlaceAt(20, 15);
    Step();
    EXPECT_EQ(P[G_::Lives], -1);
    EXPECT_EQ(G.Ending, 1);
    EXPECT_EQ(G.EndReason, 1);
    // Further contacts do nothing more; a quit asked for now does not change the reason.
    PlaceAt(20, 15);
    Step();
    EXPECT_EQ(Drawn(ImgPlayer), 0) << "the player is gone";
    G.EndGame(-1);
    EXPECT_EQ(P[G_::Lives], -1);
    EXPECT_EQ(G.EndReason, 1);
    EXPECT_EQ(P[G_::PlayerX], 20) << "a dead player does not move";
    int* board = &G.Scoreboards[20];
    Step(119);
    EXPECT_EQ(G.GameState, StateLoadMenu);
    Step();
    EXPECT_EQ(G.GameState, StateMenu);
    EXPECT_EQ(board[G_::Last5], 40) << "the game's score is on its board";
}

TEST_F(Play, TheNextCaveScrollsInOverFiftyTicks) {
    // The landing on the open exit stages the cave and scrolls in its first column, which takes
    // 12 off the backdrop's offset: 1000 - 12 = 988.
    PlaceAt(47, 19);
    P[G_::BackdropScroll] = 1000;
    for (int i = 0; i < 5 && P[G_::Level] == 0; i++) Step();
    ASSERT_EQ(P[G_::Level], 1);
    ASSERT_EQ(P[G_::ScrollIn], 49);
    ASSERT_EQ(P[G_::BackdropScroll], 988);
    int ticks = 1;
    Hold(GLFW_KEY_Z);
    std::vector<int> staged;
    for (int y = 0; y < 25; y++)
        for (int x = 0; x < 50; x++) staged.push_back((int)G.CellAt(x, y, G_::NextRows)[0]);

    while (P[G_::ScrollIn] > 0 && ticks < 100) {
        Step();
        ticks++;
        EXPECT_EQ(P[G_::SpeedY], 0) << "no flap during the scroll-in";
        if (P[G_::ScrollIn] > 0) {
            EXPECT_EQ(P[G_::BonusTimer], 3629) << "the bonus waits for the cave";
        }
        if (ticks == 25) SaveFrame("mid_scroll.png");
    }
    EXPECT_EQ(ticks, 50);
    std::vector<int> live;
    for (int y = 0; y < 25; y++)
        for (int x = 0; x < 50; x++) live.push_back(G.isAt(x, y));
    EXPECT_EQ(live, staged) << "the staged cave is live";
    EXPECT_EQ(P[G_::PlayerX], 2);
    // 48 more scroll ticks move the backdrop, all but the last: 988 - 48 x 12 = 412.
    EXPECT_EQ(P[G_::BackdropScroll], 412);

    // A flap held through the end of the scroll-in gives nothing until it is let go.
    Step(5);
    EXPECT_GE(P[G_::SpeedY], 0);
    EXPECT_EQ(P[G_::PlayerY], 19) << "standing on the new start pad";
    // The last scroll tick and five more, 0.96 each: 3629 - 6 x 0.96 = 3623.24.
    EXPECT_NEAR(P[G_::BonusTimer], 3623.24f, 1e-2) << "the bonus runs from the last scroll tick on";
    Hold(GLFW_KEY_Z, false);
    Step();
    Hold(GLFW_KEY_Z);
    Step();
    EXPECT_EQ(P[G_::SpeedY], -2.5f);
}

TEST_F(Play, DustRisesFromTheColumnComingInEverySixthScrollTick) {
    // With S columns still to come as a scroll tick starts, S = 45, 39, ..., 3 throw five bouncing
    // bits of frame row 8 and hue 10 S from the foot of the cave under column 50 - S, canvas
    // point (8 + 16 (50 - S), 508), fanned 24 degrees apart about straight up at speeds 8..14.
    struct Case {
        int S;
        float x;
    };
    const Case dust[] = {{45, 88}, {39, 184}, {33, 280}, {27, 376}, {21, 472}, {15, 568}, {9, 664}, {3, 760}};
    AboveTheOpenExit();
    int ticks = 0, found = 0;
    do {
        memset(G.Particles, 0, sizeof G.Particles);
        Step();
        ticks++;
        int S = (int)P[G_::ScrollIn] + 1;
        const Case* want = nullptr;
        for (const Case& c : dust)
            if (c.S == S) want = &c;
        std::vector<float> angles;
        for (int i = 0; i < ParticleCount; i++) {
            const float* p = &G.Particles[i * ParticleSize];
            if (p[G_::PartType] != G_::ParticleBounce || (int)p[G_::PartFrame] / 12 != 8) continue;
            ASSERT_NE(want, nullptr) << "dust with " << S << " columns to come";
            // Thrown this update and moved once: back to where it started, the fall's pull undone.
            float vx = p[G_::PartSpeedX], vy = p[G_::PartSpeedY] - 0.25f;
            EXPECT_NEAR(p[G_::PartX] - vx, want->x, 1e-3) << S;
            EXPECT_NEAR(p[G_::PartY] - vy, 508, 1e-3) << S;
            EXPECT_EQ(p[G_::PartHue], 10 * S);
            float speed = std::hypot(vx, vy);
            EXPECT_GE(speed, 8 - 1e-3) << S;
            EXPECT_LT(speed, 14 + 1e-3) << S;
            angles.push_back(std::atan2(vx, -vy) * 180 / 3.14159265f);
        }
        if (!want) continue;
        found++;
        ASSERT_EQ(angles.size(), 5u) << S;
        std::sort(angles.begin(), angles.end());
        for (int i = 0; i < 5; i++) EXPECT_NEAR(angles[i], -48 + 24 * i, 1e-2) << S;
    } while (P[G_::ScrollIn] > 0 && ticks < 60);
    EXPECT_EQ(ticks, 50);
    EXPECT_EQ(found, 8);
}

TEST_F(Play, TheTrailTakesNoPointWhileTheNextCaveScrollsIn) {
    AboveTheOpenExit();
    Step();
    ASSERT_EQ(P[G_::Level], 1);
    while (P[G_::ScrollIn] > 0) {
        Step();
        ASSERT_EQ(G.TrailX[99], -256) << P[G_::ScrollIn] << " columns to come";
        ASSERT_EQ(G.TrailY[99], -256) << P[G_::ScrollIn] << " columns to come";
    }
    // The next update takes the player's point over the new start pad: cell (2, 19).
    Step();
    EXPECT_EQ(G.TrailX[99], CanvasX(2));
    EXPECT_EQ(G.TrailY[99], CanvasY(19));
    EXPECT_EQ(G.TrailX[98], -256);
}

TEST_F(Play, TheBackdropScrollsLeftWhileTheNextCaveComesIn) {
    // The three copies of the backdrop across the canvas: with BackdropScroll 100 they stand at
    // x -412, 612 and 1636; each scroll tick but the last takes 12 units off, so 49 in all.
    auto backdrop = [] {
        std::vector<double> xs;
        for (int i = 0; i < DrawToRT; i++) {
            const double* c = &DrawR[i * DrawCommandSize];
            if (c[0] == KindImage && (int)c[28] == ImgPlayBackdrop) xs.push_back(c[1] + ThisGame.VirtualW / 2);
        }
        return xs;
    };
    P[G_::BackdropScroll] = 100;
    Step();
    EXPECT_EQ(backdrop(), (std::vector<double>{-412, 612, 1636})) << "standing still";
    struct Case {
        int ticks;   // updates since the landing on the open exit
        std::vector<double> xs;
    };
    const Case cases[] = {
        {1, {-424, 600, 1624}},    // 88: the landing's own scroll tick moved it
        {9, {504, 1528, 2552}},    // 100 - 108 + 1024 = 1016
        {50, {24, 1048, 2072}},    // 1016 - 480 = 536, the scroll-in done
        {60, {24, 1048, 2072}},    // and still after it
    };
    AboveTheOpenExit();
    Step();
    ASSERT_EQ(P[G_::Level], 1);
    int ticks = 0;
    for (const Case& c : cases) {
        Step(c.ticks - ticks);
        ticks = c.ticks;
        EXPECT_EQ(backdrop(), c.xs) << ticks << " updates after the landing";
    }
}

TEST_F(Play, TheBonusTimerStopsAtNothing) {
    // 0.96 an update at the fixture's pace: 3 - 2 x 0.96 = 1.08, then 0.12, then below 0: 0.
    P[G_::BonusTimer] = 3;
    Step(2);
    EXPECT_NEAR(P[G_::BonusTimer], 1.08f, 1e-4);
    Step();
    EXPECT_NEAR(P[G_::BonusTimer], 0.12f, 1e-4);
    Step();
    EXPECT_EQ(P[G_::BonusTimer], 0);
    Step();
    EXPECT_EQ(P[G_::BonusTimer], 0);
    EXPECT_NE(ShownText().find("Bonus 0"), std::string::npos);
}

TEST_F(Play, FollowersMultiplyTheSwitchPoints) {
    struct Case {
        int followers;
        float points;
    };
    const Case cases[] = {{0, 25}, {1, 50}, {2, 75}, {3, 125}};
    for (const Case& c : cases) {
        SetUp();
        P[G_::SwitchesPressed] = 0;
        G.Put(20, 12, 16);
        G.Put(21, 12, 17);
        for (int n = 1; n <= c.followers; n++) P[G_::Followers + n] = (float)n;
        PlaceAt(20, 9);
        ASSERT_TRUE(UntilLanded());
        EXPECT_EQ(P[G_::Score], c.points) << c.followers << " followers";
        EXPECT_EQ(P[G_::FollowerCount], c.followers);
    }
}

}  // namespace
