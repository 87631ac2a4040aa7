// The tick scheduler, the time scale and the rate counters, driven by a stepped clock in a real
// window: one update and one render every 16 ms (32 while paused), no make-up of missed steps,
// the clock-back rule and the unfocused half that polls, renders and sleeps every 150 ms.
#include <gtest/gtest.h>
#include "TestSupport.h"

namespace {

MyGame& G = ThisGame;

class Scheduler : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testclock::Install();
        StartGameOnce();
    }
    void SetUp() override {
        G.Paused = 0;
        G.Active = 1;
        G.NextUpdate = G.Mills();
        G.NextRender = G.Mills();
    }
};

TEST_F(Scheduler, UpdatesAndRendersEverySixteenMillisecondsOrThirtyTwoWhilePaused) {
    for (int paused : {0, 1}) {
        G.Paused = paused;
        int step = paused ? 32 : 16;
        G.NextUpdate = G.NextRender = G.Mills();
        std::vector<int> updates, renders;
        int start = G.Mills();
        for (int ms = 0; ms < 100; ms++) {
            int nextUpdate = G.NextUpdate, nextRender = G.NextRender;
            G.KeepAlive();
            if (G.NextUpdate != nextUpdate) updates.push_back(G.UpdateMills - start);
            if (G.NextRender != nextRender) renders.push_back(G.NextRender - step - start);
            testclock::Now += 1;
        }
        std::vector<int> expected;
        for (int t = 0; t < 100; t += step) expected.push_back(t);
        EXPECT_EQ(updates, expected) << "paused " << paused;
        EXPECT_EQ(renders, expected) << "paused " << paused;
    }
}

TEST_F(Scheduler, MissedStepsAreNotMadeUpAndAPassRunsAtMostOneOfEach) {
    G.KeepAlive();
    testclock::Now += 500;   // a long stall
    int nowMs = G.Mills();
    int lastUpdate = G.UpdateMills;
    G.KeepAlive();
    EXPECT_NE(G.UpdateMills, lastUpdate);
    EXPECT_EQ(G.NextUpdate, nowMs + 16);
    EXPECT_EQ(G.NextRender, nowMs + 16);
    // Right after, nothing is due: the schedule counts from the clock, not from the old times.
    lastUpdate = G.UpdateMills;
    int nextRender = G.NextRender;
    G.KeepAlive();
    EXPECT_EQ(G.UpdateMills, lastUpdate);
    EXPECT_EQ(G.NextRender, nextRender);
}

TEST_F(Scheduler, AClockThatGoesBackMoreThanTenSecondsRunsTheStepAtOnce) {
    struct Case { int back; bool runs; } cases[] = {{5000, false}, {9984, false}, {9985, true}, {60000, true}};
    for (auto& c : cases) {
        testclock::Now += 100000;
        G.NextUpdate = G.NextRender = G.Mills();
        G.KeepAlive();   // schedules both 16 ms ahead
        int lastUpdate = G.UpdateMills;
        testclock::Now -= c.back;
        G.KeepAlive();
        EXPECT_EQ(G.UpdateMills != lastUpdate, c.runs) << "back " << c.back;
        if (c.runs) {
            EXPECT_EQ(G.NextUpdate, G.Mills() + 16);
            EXPECT_EQ(G.NextRender, G.Mills() + 16);
        }
    }
}

TEST_F(Scheduler, WithoutFocusThePassPollsRendersEveryHundredFiftyAndSleeps) {
    G.KeepAlive();
    testclock::Now += 200;
    G.Active = -1;
    int lastUpdate = G.UpdateMills;
    int nextUpdate = G.NextUpdate, nextRender = G.NextRender;
    int slept = testclock::Slept;
    G.KeepAlive();
    EXPECT_EQ(G.UpdateMills, lastUpdate) << "no update runs without the focus";
    EXPECT_EQ(G.NextUpdate, nextUpdate + 150) << "the idle schedule advances from its old value";
    EXPECT_EQ(G.NextRender, nextRender + 150);
    EXPECT_EQ(testclock::Slept - slept, 150);
    // The poll read the focus back from the window.
    EXPECT_EQ(G.Active, 1);
}

TEST_F(Scheduler, TimeScaleFollowsTheGapBetweenUpdatesWithinItsClamps) {
    struct Case { int gap; float scale; } cases[] = {
        {16, 16 / 16.666666f}, {1, 0.3f}, {5, 0.3f}, {50, 3.0f}, {128, 7.68f}, {4000, 7.68f}};
    for (auto& c : cases) {
        G.Update();
        testclock::Now += c.gap;
        G.Update();
        EXPECT_NEAR(G.TimeScale, c.scale, 1e-4) << "gap " << c.gap;
    }
}

TEST_F(Scheduler, RateCountersCloseEachSecondAndShowFiftyNineAsSixty) {
    struct Case { int polls; int shown; } cases[] = {{58, 58}, {59, 60}, {61, 61}};
    for (auto& c : cases) {
        testclock::Now += 5000;   // far from the last closing
        G.PollInput(1);           // closes the old second
        for (int i = 0; i < c.polls - 1; i++) G.PollInput(1);
        testclock::Now += 1000;
        G.PollInput(1);           // the call that closes the second counts too
        EXPECT_EQ(G.UpdateCount, c.polls);
        G.DebugMode = 1;
        G.BufferGame();
        EXPECT_EQ(G.UpdateCount, c.shown) << c.polls << " polls";
    }
    // A clock that goes back by a second or more closes the second at once.
    G.PollInput(1);
    G.PollInput(1);
    testclock::Now -= 1000;
    G.PollInput(1);
    EXPECT_EQ(G.UpdateCount, 3);
}

}  // namespace
