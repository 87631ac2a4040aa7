// The particle pool over whole updates: a thrown particle's start, the frame rows that wrap, the
// order and ranges of its random draws, the full pool that takes nothing and draws no random
// numbers, the lives of sprites and score numbers, spinning, bouncing and rolling, the same pace
// at every time scale, and particles on a screen that is not the play.
#include <cmath>
#include <cstring>
#include "GameFixture.h"

namespace {

using G_ = MyGame;

constexpr int NoScreen = 99;   // a GameState that runs no screen: only the particles draw

class Particles : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        G.GameState = NoScreen;
    }
    void TearDown() override {
        G.GameState = StateMenu;
        GameTest::TearDown();
    }
    static const float* Record(int i) { return &ThisGame.Particles[i * ParticleSize]; }
    static int Live() {
        int n = 0;
        for (int i = 0; i < ParticleCount; i++) n += Record(i)[G_::PartType] != 0;
        return n;
    }
    // Updates until record 0 is free; the number of updates it was drawn in.
    static int Lifetime() {
        int n = 0;
        while (Record(0)[G_::PartType] != 0 && n < 1000) {
            Step();
            n++;
        }
        return n;
    }
};

TEST_F(Particles, AThrownParticleStartsOnItsWay) {
    struct Case {
        int row, frameRow;
        float angle, speed, vx, vy;
    };
    const Case cases[] = {
        {1, 1, 0, 5, 0, -5},     // 0 is up
        {7, 7, 90, 2, 2, 0},     // 90 is right
        {13, 1, 180, 3, 0, 3},   // rows wrap around the twelve of the sheet
        {-1, 11, 270, 4, -4, 0},
    };
    for (const Case& c : cases) {
        G.FlushGame();
        G.ThrowParticle(100, 200, 45, c.row, G_::ParticleDrift, c.angle, c.speed);
        const float* p = Record(0);
        EXPECT_EQ(p[G_::PartType], G_::ParticleDrift);
        EXPECT_EQ(p[G_::PartX], 100);
        EXPECT_EQ(p[G_::PartY], 200);
        EXPECT_NEAR(p[G_::PartSpeedX], c.vx, 1e-5) << c.angle;
        EXPECT_NEAR(p[G_::PartSpeedY], c.vy, 1e-5) << c.angle;
        EXPECT_EQ(p[G_::PartLife], 1.5f);
        EXPECT_EQ(p[G_::PartHue], 45);
        EXPECT_EQ((int)p[G_::PartFrame] / 12, c.frameRow) << "row " << c.row;
        EXPECT_GE(p[G_::PartSpin], -2);
        EXPECT_LE(p[G_::PartSpin], 2);
    }
    // A bouncing particle keeps a floor 12 to 20 units below where it started.
    G.FlushGame();
    G.ThrowParticle(100, 200, 45, 8, G_::ParticleBounce, 0, 1);
    EXPECT_GE(Record(0)[G_::PartFloor], 212);
    EXPECT_LE(Record(0)[G_::PartFloor], 220);
}

TEST_F(Particles, ThrowDrawsAngleSpinFloorAndFrameInThatOrder) {
    // After SeedRnd(0) the first four Rand(0, 9) give 4, 1, 3, 8: the first four raw draws lie in
    // [0.4, 0.5), [0.1, 0.2), [0.3, 0.4) and [0.8, 0.9) of their ranges. So the angle (0..360)
    // comes out in 144..180, the spin (-2..2) in -1.6..-1.2, a bouncing bit's floor 14.4..15.2
    // below it (12..20) and the frame within the row 3 or 4 (9 or 10 after a floor).
    struct Case {
        int type;
        float floorLo, floorHi;
        int frameLo, frameHi;
    };
    const Case cases[] = {{G_::ParticleDrift, 0, 0, 3, 4}, {G_::ParticleBounce, 14.4f, 15.2f, 9, 10}};
    for (const Case& c : cases) {
        G.FlushGame();
        G.SeedRnd(0);
        G.ThrowParticle(100, 200, 0, 2, c.type, 0, 1);
        const float* p = Record(0);
        EXPECT_GE(p[G_::PartAngle], 144) << c.type;
        EXPECT_LT(p[G_::PartAngle], 180.01f) << c.type;
        if (c.type == G_::ParticleBounce) {
            EXPECT_GE(p[G_::PartFloor] - 200, c.floorLo);
            EXPECT_LT(p[G_::PartFloor] - 200, c.floorHi);
        } else {
            EXPECT_GE(p[G_::PartSpin], -1.6f);
            EXPECT_LT(p[G_::PartSpin], -1.2f);
        }
        EXPECT_GE(p[G_::PartFrame], 24 + c.frameLo) << c.type;
        EXPECT_LE(p[G_::PartFrame], 24 + c.frameHi) << c.type;
    }
}

TEST_F(Particles, SpinsAndFloorsSpreadOverTheirRanges) {
    // A full pool's worth of draws reaches within 0.1 of both ends of each range and never past.
    struct Case {
        int type, field;
        float lo, hi;
    };
    const Case cases[] = {{G_::ParticleDrift, G_::PartSpin, -2, 2}, {G_::ParticleBounce, G_::PartFloor, 12, 20}};
    for (const Case& c : cases) {
        G.FlushGame();
        G.SeedRnd(4321);
        for (int i = 0; i < ParticleCount; i++) G.ThrowParticle(300, 0, 0, 1, c.type, 0, 0);
        float lo = c.hi, hi = c.lo;
        for (int i = 0; i < ParticleCount; i++) {
            float v = Record(i)[c.field];
            ASSERT_GE(v, c.lo) << "type " << c.type << " record " << i;
            ASSERT_LT(v, c.hi) << "type " << c.type << " record " << i;
            lo = std::fmin(lo, v);
            hi = std::fmax(hi, v);
        }
        EXPECT_LT(lo, c.lo + 0.1f) << "type " << c.type;
        EXPECT_GT(hi, c.hi - 0.1f) << "type " << c.type;
    }
}

TEST_F(Particles, SpritesTurnByTheirSpinAndBouncingBitsRollWithTheirMotion) {
    // One update from a set angle. A bouncing bit's spin field is its floor: it turns by its
    // x speed instead, the way it rolls (travel 90 is to the right, 270 to the left).
    struct Case {
        int type;
        float travel, angle, spin, after;
    };
    const Case cases[] = {
        {G_::ParticleDrift, 0, 100, 1.5f, 101.5f},  {G_::ParticleDrift, 0, 359.5f, 1, 0.5f},
        {G_::ParticleFall, 0, 0.5f, -1, -0.5f},     // the angle keeps its sign
        {G_::ParticleBounce, 90, 100, 0, 103},      {G_::ParticleBounce, 270, 100, 0, 97},
        {G_::ParticleBounce, 90, 358, 0, 1},        {G_::ParticleBounce, 270, 1, 0, -2},
    };
    for (const Case& c : cases) {
        G.FlushGame();
        G.ThrowParticle(300, 100, 0, 1, c.type, c.travel, 3);
        float* p = &G.Particles[0];
        p[G_::PartAngle] = c.angle;
        if (c.type != G_::ParticleBounce) p[G_::PartSpin] = c.spin;
        Step();
        EXPECT_NEAR(p[G_::PartAngle], c.after, 1e-3) << "type " << c.type << " from " << c.angle;
    }
}

TEST_F(Particles, AFullPoolTakesNothingAndDrawsNoRandomNumbers) {
    G.FlushGame();
    for (int i = 0; i < ParticleCount; i++) G.ThrowParticle(0, 0, 0, 1, G_::ParticleDrift, 0, 0);
    ASSERT_EQ(Live(), ParticleCount);
    std::vector<float> pool(G.Particles, G.Particles + ParticleCount * ParticleSize);

    // The first draw of 0..1000 after SeedRnd(1234) is 456.16129 (worked out apart from the game
    // from the generator's table and steps).
    G.SeedRnd(1234);
    G.ThrowParticle(5, 5, 0, 1, G_::ParticleFall, 0, 1);
    EXPECT_EQ(G.Rnd(0, 1000), 456.1612854003906f) << "the sequence goes on as if nothing was thrown";
    EXPECT_EQ(std::vector<float>(G.Particles, G.Particles + ParticleCount * ParticleSize), pool);

    // The points of a score number still count when the number finds no room.
    G.PlayState[G_::Score] = 7;
    G.Gimme(25, 10, 10);
    EXPECT_EQ(G.PlayState[G_::Score], 32);

    // Once one record is free again the next particle takes it, the first free one.
    G.Particles[3 * ParticleSize] = 0;
    G.Particles[9 * ParticleSize] = 0;
    G.Gimme(5, 1, 2);
    EXPECT_EQ(Record(3)[G_::PartType], G_::ParticlePopup);
    EXPECT_EQ(Record(3)[G_::PartFrame], 5);
    EXPECT_EQ(Record(9)[G_::PartType], 0);
}

TEST_F(Particles, SpritesAndScoreNumbersLiveTheirTime) {
    struct Case {
        int type;
        int updates;
    };
    const Case cases[] = {{G_::ParticleDrift, 76}, {G_::ParticleFall, 76}, {G_::ParticleBounce, 76}, {G_::ParticlePopup, 31}};
    for (const Case& c : cases) {
        G.FlushGame();
        if (c.type == G_::ParticlePopup) G.Gimme(40, 300, 300);
        else G.ThrowParticle(300, 300, 0, 1, c.type, 45, 2);
        Step();
        if (c.type == G_::ParticlePopup) {
            EXPECT_EQ(ShownText(), "40");
            EXPECT_EQ(Drawn(ImgParticles), 0);
        } else {
            EXPECT_EQ(Drawn(ImgParticles), 1);
        }
        EXPECT_EQ(Lifetime() + 1, c.updates) << "type " << c.type;
    }
}

TEST_F(Particles, FallingAndBouncing) {
    // Thrown to the right at 2: it starts with speeds (2, 0) and each update moves it, then adds
    // 0.25 to its fall. After four: y speed 1, x 300 + 4 x 2 = 308, y 100 + 0 + 0.25 + 0.5 + 0.75.
    G.FlushGame();
    G.ThrowParticle(300, 100, 0, 1, G_::ParticleFall, 90, 2);
    Step(4);
    EXPECT_NEAR(Record(0)[G_::PartSpeedY], 1, 1e-5) << "falling speeds up";
    EXPECT_NEAR(Record(0)[G_::PartX], 308, 1e-4);
    EXPECT_NEAR(Record(0)[G_::PartY], 101.5f, 1e-4);

    // A bouncing particle hops up whenever an update leaves it below its floor, again and again.
    G.FlushGame();
    G.ThrowParticle(300, 100, 0, 8, G_::ParticleBounce, 180, 3);
    int hops = 0;
    float lowest = 100;
    for (int i = 0; i < 70; i++) {
        float before = Record(0)[G_::PartSpeedY];
        Step();
        const float* p = Record(0);
        if (p[G_::PartSpeedY] < 0 && before >= 0) hops++;
        lowest = std::fmax(lowest, p[G_::PartY]);
    }
    EXPECT_GE(hops, 2);
    EXPECT_LT(lowest, 100 + 20 + 6 + 5) << "it never falls far below its floor";
}

TEST_F(Particles, TheSamePaceAtEveryTimeScale) {
    float ends[2];
    const int ms[2] = {16, 128};
    for (int k = 0; k < 2; k++) {
        G.FlushGame();
        G.ThrowParticle(300, 300, 0, 1, G_::ParticleDrift, 90, 3);
        Step(10, ms[k]);
        ends[k] = Record(0)[G_::PartX];
    }
    EXPECT_EQ(ends[0], ends[1]);
    EXPECT_NEAR(ends[0], 330, 1e-3);
}

}  // namespace
