// Friends, the trail and the hazard chains over whole updates: a friend is collected for ten
// points into the place after the counted followers and walks the trail, the followers close up
// behind one knocked off by a chain (never while the player has just stood on a platform), the
// list never takes a fourth friend, a lost friend falls away, and chains turn by their speed
// times the time scale, each world's its own way. Saves a picture of the chains, the followers
// and every tile of each world.
#include <cmath>
#include <cstring>
#include <vector>
#include "PlayFixture.h"

namespace {

using G_ = MyGame;

class Friends : public PlayTest {
protected:
    // A chain pivot at cell (x, y).
    float* Chain(int x, int y, float angle, float turn, float pieces) {
        G.Put(x, y, G_::TileChain);
        float* cell = G.CellAt(x, y, G_::LiveRows);
        cell[G_::CellAngle] = angle;
        cell[G_::CellTurn] = turn;
        cell[G_::CellPieces] = pieces;
        return cell;
    }

    // Follower places 1..3 taken by friends 1..3, standing at the given canvas points, with the
    // trail points they walk to already there, so that they stay put for a few ticks.
    void ThreeFollowers(const float (*at)[2]) {
        for (int n = 1; n <= 3; n++) {
            P[G_::Followers + n] = (float)n;
            P[G_::FriendX + n] = at[n - 1][0];
            P[G_::FriendY + n] = at[n - 1][1];
        }
        P[G_::FollowerCount] = 3;
        for (int i = 0; i < G_::TrailLength; i++) {
            int n = i > 85 ? 0 : i > 75 ? 1 : 2;
            G.TrailX[i] = at[n][0];
            G.TrailY[i] = at[n][1];
        }
    }

    int Popups(int points) {
        int n = 0;
        for (int i = 0; i < ParticleCount; i++) {
            const float* p = &G.Particles[i * ParticleSize];
            n += p[G_::PartType] == G_::ParticlePopup && p[G_::PartFrame] == points;
        }
        return n;
    }
};

TEST_F(Friends, CollectedForTenPointsThenWalkingTheTrail) {
    Step(2);
    G.Put(20, 19, 21);   // friend 2 in the player's way
    PlaceAt(18, 19);
    Hold(GLFW_KEY_RIGHT);
    for (int i = 0; i < 40 && P[G_::FollowerCount] == 0; i++) Step();
    Hold(GLFW_KEY_RIGHT, false);
    EXPECT_EQ(P[G_::FollowerCount], 1);
    EXPECT_EQ(P[G_::Followers + 1], 2);
    EXPECT_EQ(G.isAt(20, 19), 0) << "the friend has left its cell";
    EXPECT_EQ(P[G_::Score], 10);
    EXPECT_EQ(Popups(10), 1);

    // Walk on, stop, and the follower comes to rest on the trail point of place 1.
    Hold(GLFW_KEY_RIGHT);
    Step(30);
    Hold(GLFW_KEY_RIGHT, false);
    Step(60);
    float px = CanvasX(P[G_::PlayerX]), py = CanvasY(P[G_::PlayerY]);
    EXPECT_NEAR(G.TrailX[90], px, 1e-3);
    EXPECT_NEAR(P[G_::FriendX + 2], px, 0.5f);
    EXPECT_NEAR(P[G_::FriendY + 2], py, 0.5f);
    EXPECT_EQ(P[G_::FollowerCount], 1);
    EXPECT_EQ(Drawn(ImgTiles, 11), 4) << "all three friends, and the follower once more";
}

TEST_F(Friends, FollowersTakeTheirPlacesInTheOrderCollected) {
    Step(2);
    const int order[3] = {22, 20, 21};
    for (int i = 0; i < 3; i++) {
        G.Put(20, 19, order[i]);
        PlaceAt(20, 19);
        Step();
        EXPECT_EQ(P[G_::FollowerCount], i + 1);
        EXPECT_EQ(P[G_::Followers + i + 1], order[i] - 19);
    }
    EXPECT_EQ(P[G_::Score], 30) << "ten each, not multiplied";

    // A fourth friend (one left in the old cave during a scroll-in) finds no place and stays.
    float beyond = P[G_::Followers + 4];
    G.Put(20, 19, 20);
    PlaceAt(20, 19);
    Step(3);
    EXPECT_EQ(G.isAt(20, 19), 20);
    EXPECT_EQ(P[G_::FollowerCount], 3);
    EXPECT_EQ(P[G_::Followers + 4], beyond);
    EXPECT_EQ(P[G_::Score], 30);
}

// A friend collected takes the place after the followers counted in the tick before, even where a
// follower ahead of it was knocked off at the end of that tick and the places have not closed up
// yet; the places close up in the same tick, behind the collect. Only where that place is taken
// or past the third does the friend take the first free place.
TEST_F(Friends, ACollectedFriendTakesThePlaceAfterTheCountedFollowers) {
    struct Case {
        const char* what;
        float before[3];
        float count;
        int friendNum;
        float after[3];
        float countAfter;
    };
    const Case cases[] = {
        {"no follower yet", {0, 0, 0}, 0, 2, {2, 0, 0}, 1},
        {"behind the one follower", {1, 0, 0}, 1, 2, {1, 2, 0}, 2},
        {"place 1 knocked off", {-1, 2, 0}, 2, 3, {2, 3, 0}, 2},
        {"place 2 knocked off", {1, -1, 0}, 2, 3, {1, 3, 0}, 2},
        {"places 1 and 2 knocked off", {-1, -1, 0}, 2, 3, {-1, 3, 0}, 1},
        {"its place taken: the first free one", {0, 2, 0}, 1, 3, {3, 2, 0}, 2},
        {"past the third place: the first free one", {-1, 2, 3}, 3, 1, {1, 2, 3}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int n = 1; n <= 3; n++) P[G_::Followers + n] = c.before[n - 1];
        P[G_::FollowerCount] = c.count;
        G.Put(20, 19, G_::TileFriend + c.friendNum - 1);
        PlaceAt(20, 19);
        Step();
        EXPECT_EQ(G.isAt(20, 19), 0) << "collected";
        const float after[3] = {P[G_::Followers + 1], P[G_::Followers + 2], P[G_::Followers + 3]};
        EXPECT_EQ(std::vector<float>(after, after + 3), std::vector<float>(c.after, c.after + 3));
        EXPECT_EQ(P[G_::FollowerCount], c.countAfter);
    }
}

TEST_F(Friends, AChainKnocksAFollowerOffUnlessThePlayerJustLanded) {
    struct Case {
        bool standing;
        bool knocked;
    };
    const Case cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SetUp();
        if (c.standing) {
            PlaceAt(10, 19);
            Step(2);
        } else {
            PlaceAt(10, 5);
        }
        // Follower 1 right at the pivot of a chain, the others well away from it.
        const float at[3][2] = {{CanvasX(30), CanvasY(12)}, {CanvasX(40), CanvasY(3)}, {CanvasX(44), CanvasY(3)}};
        ThreeFollowers(at);
        Chain(30, 12, 90, 1, 4);
        Step();
        EXPECT_EQ(P[G_::Followers + 1], c.knocked ? -1 : 1);
        if (!c.knocked) continue;
        EXPECT_EQ(P[G_::Lives], 3) << "the chain is far from the player";
        // Knocked off where it stood, on the pivot at canvas y 108 + 16 x 12 = 300. The next tick
        // closes the places up and counts one follower less, and the lost friend starts to fall,
        // 4 an update until it is no longer above three screen heights: 304 + 374 x 4 = 1800.
        EXPECT_EQ(P[G_::FriendY + 1], 300);
        Step();
        EXPECT_EQ(P[G_::Followers + 1], 2);
        EXPECT_EQ(P[G_::Followers + 2], 3);
        EXPECT_EQ(P[G_::Followers + 3], 0);
        EXPECT_EQ(P[G_::FollowerCount], 2);
        EXPECT_EQ(P[G_::FriendY + 1], 304) << "the lost friend falls away";
        Step(400);
        EXPECT_EQ(P[G_::FriendY + 1], 1800) << "three times the 600-unit canvas height";
    }
}

TEST_F(Friends, AFriendBobsInItsCell) {
    G.Put(30, 10, 20);
    float lowX = 1e9f, highX = -1e9f;
    for (int i = 0; i < 60; i++) {
        Step();
        // The point is drawn as the cave pass sets it, then takes the fall step that every friend
        // outside the follower places takes; the next cave pass puts it back.
        float x = P[G_::FriendX + 1], y = P[G_::FriendY + 1] - 4;
        EXPECT_LE(std::fabs(x - CanvasX(30)), 3);
        EXPECT_LE(std::fabs(y - CanvasY(10)), 3);
        lowX = std::fmin(lowX, x);
        highX = std::fmax(highX, x);
    }
    EXPECT_GT(highX - lowX, 2) << "it moves";
}

TEST_F(Friends, ChainsTurnByTheirSpeedTimesTheTimeScale) {
    // Time scales: 16 ms / (1000/60) = 0.96, 32 ms 1.92, 128 ms 7.68. The angle keeps the sign of
    // the turn and wraps at 360 either way.
    struct Case {
        float start, turn;
        int ms, updates;
        float end;
    };
    const Case cases[] = {
        {10, 1, 16, 100, 106},       // 10 + 100 x 0.96
        {10, 3, 16, 300, 154},       // 10 + 300 x 2.88 = 874, less 2 x 360
        {350, 2, 32, 50, 182},       // 350 + 50 x 3.84 = 542, less 360
        {10, -2, 16, 400, -38},      // 10 - 400 x 1.92 = -758, plus 2 x 360
        {0, -3, 128, 40, -201.6f},   // 0 - 40 x 23.04 = -921.6, plus 2 x 360
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceAt(5, 19);
        float* cell = Chain(30, 6, c.start, c.turn, 5);
        for (int i = 0; i < c.updates; i++) {
            Step(1, c.ms);
            ASSERT_GT(cell[G_::CellAngle], -360);
            ASSERT_LT(cell[G_::CellAngle], 360);
        }
        EXPECT_NEAR(cell[G_::CellAngle], c.end, 0.05) << "turn " << c.turn << " at " << c.ms << " ms";
        if (c.turn < 0) {
            EXPECT_LT(cell[G_::CellAngle], 0) << "a backward chain runs below 0";
        }
    }
}

// Where each world's chain stands on screen after five ticks at 16 ms (a time scale of 0.96, so a
// turn speed of 10 turns it by 48 degrees), each piece as its angle clockwise from straight up
// about the pivot and its distance from it. A positive speed turns world 0's chain and world 2's
// arc clockwise, a negative one the other way; world 2's pieces follow one another clockwise,
// 12 degrees apart, whichever way the arc turns; world 1's column, rising and falling through the
// pivot, goes down from its middle for a positive speed and up for a negative one.
TEST_F(Friends, EachWorldsChainsTurnTheirWay) {
    struct Piece {
        double angle, distance;
    };
    struct Case {
        const char* what;
        int world;
        float start, turn;
        int pieces;
        Piece at[4];
    };
    const Case cases[] = {
        {"world 0, forward", 0, 0, 10, 4, {{0, 0}, {48, 12}, {48, 24}, {48, 36}}},
        {"world 0, backward", 0, 0, -10, 4, {{0, 0}, {-48, 12}, {-48, 24}, {-48, 36}}},
        // From the middle (angle 90: the column hangs from the pivot), by 48 degrees: its top
        // piece 48 x cos(138) = -35.67 above the pivot, or 48 x cos(42) = 35.67.
        {"world 1, forward", 1, 90, 10, 3, {{180, 35.67}, {180, 51.67}, {180, 67.67}}},
        {"world 1, backward", 1, 90, -10, 3, {{0, 35.67}, {0, 19.67}, {0, 3.67}}},
        {"world 2, forward", 2, 0, 10, 4, {{48, 48}, {60, 48}, {72, 48}, {84, 48}}},
        {"world 2, backward", 2, 0, -10, 4, {{-48, 48}, {-36, 48}, {-24, 48}, {-12, 48}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        G.Opt[OptLevelSet] = c.world + 1;
        G.GameState = StateLoadGame;
        Step();
        PlaceAt(5, 19);
        Chain(30, 12, c.start, c.turn, (float)c.pieces);
        Step(5);
        // The pieces in drawing order; in world 0 each piece comes after its glow.
        std::vector<const double*> drawn;
        for (int i = 0; i < DrawToRT; i++) {
            const double* d = &DrawR[i * DrawCommandSize];
            if (d[0] == KindImage && (int)d[28] == ImgObjects) drawn.push_back(d);
        }
        const int per = c.world == 0 ? 2 : 1;
        ASSERT_EQ((int)drawn.size(), per * c.pieces);
        for (int i = 0; i < c.pieces; i++) {
            const double* d = drawn[per * i + per - 1];
            double dx = d[1] + 400 - CanvasX(30), dy = d[2] + 300 - CanvasY(12);
            double distance = std::hypot(dx, dy), angle = std::atan2(dx, -dy) * 180 / M_PI;
            EXPECT_NEAR(distance, c.at[i].distance, 0.01) << "piece " << i;
            if (c.at[i].distance > 0) {
                EXPECT_NEAR(angle, c.at[i].angle, 0.01) << "piece " << i;
            }
        }
    }
}

TEST_F(Friends, ChainsAndFollowersInEveryWorld) {
    for (int world = 0; world < 3; world++) {
        SetUp();
        G.Opt[OptLevelSet] = world + 1;
        G.GameState = StateLoadGame;
        Step();
        PlaceAt(20, 11);
        const float at[3][2] = {{CanvasX(18.5f), CanvasY(11.5f)}, {CanvasX(17), CanvasY(12.2f)}, {CanvasX(15.5f), CanvasY(12.5f)}};
        ThreeFollowers(at);
        Chain(30, 9, 40, 1, 9);
        Chain(40, 14, 200, -2, 6);
        Chain(9, 5, 120, 3, 4);
        // And a shelf of every other tile: hazard, both pads, the pressed and the active switch.
        const int shelf[] = {1, 1, 0, 2, 2, 0, 3, 3, 0, 4, 4, 0, 5, 5, 0, 6, 7, 0, 16, 17, 0, 20};
        for (int i = 0; i < (int)(sizeof shelf / sizeof shelf[0]); i++) G.Put(4 + i, 17, shelf[i]);
        P[G_::SwitchesPressed] = 2;
        for (int x = 33; x < 38; x++) G.Put(x, 4, G_::TileHazard);
        Step();
        EXPECT_EQ(P[G_::Lives], 3);
        char name[40];
        snprintf(name, sizeof name, "chains_world%d.png", world);
        SaveFrame(name);
    }
}

}  // namespace
