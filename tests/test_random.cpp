// The seeded generator: fixed sequences from a seed, and a clock-based draw that leaves them alone.
#include <gtest/gtest.h>
#include "TestSupport.h"

static MyGame& G() { return ThisGame; }

TEST(Random, SeedZeroGivesTheFixedSequence) {
    G().GameNum = 552;
    const int expected[16] = {4, 1, 3, 8, 4, 3, 7, 7, 1, 7, 9, 1, 3, 3, 1, 8};
    for (int round = 0; round < 2; round++) {
        G().SeedRnd(0);
        for (int i = 0; i < 16; i++) EXPECT_EQ(G().Rand(0, 9), expected[i]) << "draw " << i;
    }
}

TEST(Random, SeedingSplitsTheSeed) {
    G().GameNum = 552;
    struct Case { int seed, bit, plus; } cases[] = {{12345, 57, 600}, {-1, -1, 552}, {0, 0, 552}};
    for (auto& c : cases) {
        G().SeedRnd(c.seed);
        EXPECT_EQ(jRand_Bit, c.bit) << c.seed;
        EXPECT_EQ(jRand_Plus, c.plus) << c.seed;
        EXPECT_EQ(jRand_Count, 0);
    }
}

TEST(Random, ClockDrawsLeaveTheSeededSequenceAlone) {
    G().GameNum = 552;
    G().SeedRnd(777);
    float first = G().Rnd(0, 1000);
    float second = G().Rnd(0, 1000);
    G().SeedRnd(777);
    EXPECT_EQ(G().Rnd(0, 1000), first);
    for (int i = 0; i < 50; i++) {
        float t = G().tRnd(0.8f, 1.2f);
        EXPECT_GE(t, 0.8f);
        EXPECT_LE(t, 1.2f);
        G().tRand(0, 5);
    }
    EXPECT_EQ(G().Rnd(0, 1000), second);
}

TEST(Random, RangesAndDegenerateBounds) {
    G().SeedRnd(42);
    EXPECT_EQ(G().Rnd(5, 5), 5.0f);
    for (int i = 0; i < 500; i++) {
        EXPECT_EQ(G().Rand(3, 3), 3);
        int r = G().Rand(-2, 2);
        EXPECT_GE(r, -2);
        EXPECT_LE(r, 2);
        float f = G().Rnd(1, 0);
        EXPECT_GT(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(Random, ClockDrawSurvivesAVeryLongRun) {
    // Days of run time and millions of draws: indexes stay inside the table, no overflow traps.
    testclock::Install();
    testclock::Now = 4000000000LL;
    GameStartTime = 0;
    jRand_tSeed = 2147483000;
    jRand_Plus = 15215177;
    for (int i = 0; i < 2000; i++) {
        float t = G().tRnd(0, 1);
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(t, 1.0f);
    }
    testclock::Restore();
}
