// The seeded generator: fixed sequences from a seed, and a clock-based draw that leaves them alone.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include "CoreSupport.h"

static VELKCore& G() { return TestCore; }

TEST(Random, SeedsGiveTheirFixedSequences) {
    G().GameNum = 552;
    // Seed 0 leaves the seed's own share of the mix at nothing; the others bring it in.
    struct Case { int seed; int draws[16]; } cases[] = {
        {0, {4, 1, 3, 8, 4, 3, 7, 7, 1, 7, 9, 1, 3, 3, 1, 8}},
        {12345, {9, 6, 3, 2, 7, 1, 3, 6, 4, 3, 6, 2, 0, 3, 1, 8}},
        {8333333, {8, 6, 8, 6, 3, 8, 8, 7, 1, 9, 5, 3, 4, 3, 7, 7}},
        // Near the top of the int range and below 0, as long as no sum wraps past it.
        {2133666258, {7, 8, 6, 6, 9, 2, 2, 6, 5, 3, 3, 4, 0, 5, 6, 5}},
        {-1, {2, 9, 3, 4, 1, 6, 8, 1, 9, 3, 1, 5, 4, 1, 1, 6}},
    };
    for (auto& c : cases) {
        for (int round = 0; round < 2; round++) {
            G().SeedRnd(c.seed);
            for (int i = 0; i < 16; i++)
                EXPECT_EQ(G().Rand(0, 9), c.draws[i]) << "seed " << c.seed << " draw " << i;
        }
    }
}

TEST(Random, AWideRangeKeepsItsHalfUnits) {
    // The span of -0.3..16777216 is not a float; taken as one, these draws would lose their halves.
    G().GameNum = 552;
    G().SeedRnd(0);
    const float expected[] = {7217777.5f, 3012557.75f, 5727824.5f, 14734344.0f, 7212951.5f, 5734135.0f};
    for (float e : expected) EXPECT_EQ(G().Rnd(-0.3f, 16777216.0f), e);
}

TEST(Random, WholeDrawsBeyondTheIntRangeStayInIt) {
    G().SeedRnd(7);
    struct Case { float lo, hi; int least, most; } cases[] = {
        {0, 1e20f, 0, INT_MAX},
        {-1e20f, -1e19f, INT_MIN, INT_MIN},
        {0, NAN, 0, 0},
    };
    for (auto& c : cases) {
        for (int i = 0; i < 20; i++) {
            for (int r : {G().Rand(c.lo, c.hi), G().tRand(c.lo, c.hi)}) {
                EXPECT_GE(r, c.least) << c.lo << ".." << c.hi;
                EXPECT_LE(r, c.most) << c.lo << ".." << c.hi;
            }
        }
    }
}

// Seeds whose sums wrap past the int range (the clock after some 24 days, negative readings) and
// a draw counter near its top: every raw output stays in 0..1310724 and every draw in its range.
TEST(Random, ExtremeSeedsKeepEveryDrawInItsRange) {
    G().GameNum = 552;
    struct Case { int seed, count; } cases[] = {
        {INT_MAX, 0}, {INT_MAX - 1, 0}, {2147483000, 0}, {2134300000, 0}, {-12345, 0},
        {-8388608, 0}, {INT_MIN + 1, 0}, {INT_MIN, 0}, {12345, INT_MAX - 100},
    };
    for (auto& c : cases) {
        G().SeedRnd(c.seed);
        jRand_Count = c.count;
        for (int i = 0; i < 2000; i++) {
            int r = G().Rand(0, 9);
            ASSERT_GE(jRand_Out, 0) << "seed " << c.seed << " draw " << i;
            ASSERT_LT(jRand_Out, 1310725) << "seed " << c.seed << " draw " << i;
            ASSERT_GE(r, 0) << "seed " << c.seed << " draw " << i;
            ASSERT_LE(r, 9) << "seed " << c.seed << " draw " << i;
            float f = G().Rnd(-1, 1);
            ASSERT_GE(f, -1.0f) << "seed " << c.seed << " draw " << i;
            ASSERT_LT(f, 1.0f) << "seed " << c.seed << " draw " << i;
        }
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
    // The first two draws of 0..1000 after SeedRnd(777), worked out apart from this code from the
    // generator's table and steps.
    const float first = 516.0037231445312f, second = 440.1434326171875f;
    G().GameNum = 552;
    G().SeedRnd(777);
    EXPECT_EQ(G().Rnd(0, 1000), first);
    EXPECT_EQ(G().Rnd(0, 1000), second);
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

// The clock-based draw for chosen clock readings, call counts and accumulators, each value worked
// out apart from this code from the generator's mixing steps: a changed step shows.
TEST(Random, ClockDrawsFollowTheClockAndTheirOwnCounter) {
    testclock::Install();
    GameStartTime = 0;
    struct Case { int clock, count, plus; float draw; } cases[] = {
        {0, 0, 552, 700.5451049804688f},
        {123456, 41, 600, 820.4192504882812f},
        {86400000, 99999, 15215177, 541.279052734375f},
        {5000, 7, 13817277, 595.3460693359375f},
    };
    for (auto& c : cases) {
        testclock::Now = c.clock;
        jRand_tSeed = c.count;
        jRand_Plus = c.plus;
        EXPECT_EQ(G().tRnd(0, 1000), c.draw) << "clock " << c.clock;
        EXPECT_EQ(jRand_tSeed, c.count + 1);
        EXPECT_EQ(jRand_Plus, c.plus) << "the seeded state is only read";
    }
    testclock::Restore();
}

TEST(Random, RangesAndDegenerateBounds) {
    // An empty range gives its one value and still takes its turn in the sequence: the next draw
    // is the second of SeedRnd(42), 58.51189 in 0..1000 (worked out apart from this code).
    G().GameNum = 552;
    G().SeedRnd(42);
    EXPECT_EQ(G().Rnd(5, 5), 5.0f);
    EXPECT_EQ(jRand_Count, 7);
    EXPECT_EQ(G().Rnd(0, 1000), 58.51189041137695f);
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
