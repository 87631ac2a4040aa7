// The tick scheduler and the time scale, driven by a stepped clock and a hand-filled focus in a
// real window: one update and one render every 16 ms (32 while paused), no make-up of missed
// steps, at most one of each per pass, the clock-back rule, and the unfocused half that polls,
// renders and sleeps every 150 ms.
#include <gtest/gtest.h>
#include <climits>
#include "TestSupport.h"
#include "FakeInput.h"

namespace {

MyGame& G = ThisGame;

// What one pass ran, counted by the rate counters' live counts: an update polls once, and so
// does the unfocused half; UpdateMills moves only when an update runs (the clock is stepped).
struct PassRun {
    int polls, renders, updates, slept;
};

class Scheduler : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testclock::Install();
        StartGameOnce();
    }
    void SetUp() override {
        fakeinput::Install();
        testclock::Now += 100000;
        G.Paused = 0;
        G.Active = 1;
        G.NextUpdate = G.Mills();
        G.NextRender = G.Mills();
    }
    void TearDown() override { fakeinput::Restore(); }

    static PassRun Pass() {
        // Open a fresh rate second, so none closes during the pass and the live counts add up.
        G.UpdateSec = G.RenderSec = G.Mills();
        int polls = UpdateCountLive, renders = RenderCountLive, lastUpdate = G.UpdateMills;
        int slept = testclock::Slept;
        G.KeepAlive();
        return {UpdateCountLive - polls, RenderCountLive - renders, G.UpdateMills != lastUpdate,
                testclock::Slept - slept};
    }
};

TEST_F(Scheduler, UpdatesAndRendersEverySixteenMillisecondsOrThirtyTwoWhilePaused) {
    for (int paused : {0, 1}) {
        G.Paused = paused;
        int step = paused ? 32 : 16;
        G.NextUpdate = G.NextRender = G.Mills();
        std::vector<int> updates, renders;
        for (int ms = 0; ms < 100; ms++) {
            PassRun run = Pass();
            ASSERT_LE(run.polls, 1);
            ASSERT_LE(run.renders, 1);
            EXPECT_EQ(run.slept, 0) << "the focused half never sleeps";
            if (run.polls) updates.push_back(ms);
            if (run.renders) renders.push_back(ms);
            testclock::Now += 1;
        }
        std::vector<int> expected;
        for (int t = 0; t < 100; t += step) expected.push_back(t);
        EXPECT_EQ(updates, expected) << "paused " << paused;
        EXPECT_EQ(renders, expected) << "paused " << paused;
        EXPECT_NEAR(G.TimeScale, step / 16.666666f, 1e-4) << "paused " << paused;
    }
}

TEST_F(Scheduler, MissedStepsAreNotMadeUpAndAPassRunsAtMostOneOfEach) {
    for (int stall : {17, 48, 500, 5000}) {
        Pass();
        testclock::Now += stall;
        int now = G.Mills();
        PassRun run = Pass();
        EXPECT_EQ(run.polls, 1) << "stall " << stall;
        EXPECT_EQ(run.renders, 1) << "stall " << stall;
        EXPECT_EQ(G.NextUpdate, now + 16) << "the schedule counts from the clock";
        EXPECT_EQ(G.NextRender, now + 16);
        // Until the next step is due nothing runs.
        for (int ms = 0; ms < 16; ms++) {
            run = Pass();
            EXPECT_EQ(run.polls + run.renders, 0) << "stall " << stall << " +" << ms;
            testclock::Now += 1;
        }
        EXPECT_EQ(Pass().polls, 1);
    }
}

TEST_F(Scheduler, AClockThatGoesBackMoreThanTenSecondsRunsTheStepAtOnce) {
    struct Case { int active, back; bool runs; int step; } cases[] = {
        {1, 5000, false, 16}, {1, 9984, false, 16}, {1, 9985, true, 16}, {1, 60000, true, 16},
        {-1, 9984, false, 150}, {-1, 9985, true, 150}, {-1, 60000, true, 150}};
    for (auto& c : cases) {
        testclock::Now += 100000;
        G.Active = 1;
        fakeinput::State.focused = 1;
        G.NextUpdate = G.NextRender = G.Mills();
        Pass();   // schedules both 16 ms ahead
        G.Active = c.active;
        fakeinput::State.focused = c.active == 1;
        testclock::Now -= c.back;
        int now = G.Mills();
        PassRun run = Pass();
        SCOPED_TRACE(testing::Message() << "active " << c.active << ", back " << c.back);
        EXPECT_EQ(run.polls, c.runs ? 1 : 0);
        EXPECT_EQ(run.renders, c.runs ? 1 : 0);
        if (c.runs) {
            EXPECT_EQ(G.NextUpdate, now + c.step);
            EXPECT_EQ(G.NextRender, now + c.step);
        }
    }
}

TEST_F(Scheduler, WithoutFocusThePassPollsAndRendersEveryHundredFiftyAndSleeps) {
    // Late by: 0 (not strictly later: nothing due), 1, and far behind (the schedule still moves
    // on by 150 from where it stood, not from the clock).
    struct Case { int late; int runs; } cases[] = {{0, 0}, {1, 1}, {700, 1}};
    for (auto& c : cases) {
        fakeinput::State.focused = 0;
        G.Active = -1;
        int due = G.Mills();
        G.NextUpdate = G.NextRender = due;
        testclock::Now += c.late;
        PassRun run = Pass();
        SCOPED_TRACE(testing::Message() << "late " << c.late);
        EXPECT_EQ(run.updates, 0) << "no update runs without the focus";
        EXPECT_EQ(run.polls, c.runs);
        EXPECT_EQ(run.renders, c.runs);
        EXPECT_EQ(G.NextUpdate, due + 150 * c.runs);
        EXPECT_EQ(G.NextRender, due + 150 * c.runs);
        EXPECT_EQ(run.slept, 150);
        EXPECT_EQ(G.Active, -1);
        testclock::Now += 10;
    }
    // The focus comes back: the idle poll reads it, and the next pass updates again.
    fakeinput::State.focused = 1;
    testclock::Now += 200;
    Pass();
    EXPECT_EQ(G.Active, 1);
    testclock::Now += 200;
    PassRun run = Pass();
    EXPECT_EQ(run.updates, 1);
    EXPECT_EQ(run.slept, 0);
}

TEST_F(Scheduler, AnUpdateThatLosesTheFocusSleepsInTheSamePass) {
    fakeinput::State.focused = 0;
    PassRun run = Pass();
    EXPECT_EQ(run.updates, 1);
    EXPECT_EQ(run.polls, 1) << "the idle poll is not due yet";
    EXPECT_EQ(G.Active, -1);
    EXPECT_EQ(run.slept, 150);
}

TEST_F(Scheduler, VolumesAndOverscanEveryPassMusicOnlyWhileFocusedAndRunning) {
    struct Case { int active, paused; bool refilled; } cases[] = {
        {1, 0, true}, {1, 1, false}, {-1, 0, false}};
    for (auto& c : cases) {
        fakeinput::State.focused = c.active == 1;
        G.Active = c.active;
        G.Paused = c.paused;
        G.Opt[OptSFXVolume] = 3;
        G.Opt[OptMusicVolume] = 6;
        G.Opt[OptOverscan] = 5;
        ASys.MusicVolB = -1;
        Pass();
        SCOPED_TRACE(testing::Message() << "active " << c.active << ", paused " << c.paused);
        EXPECT_FLOAT_EQ(G.SFXVol, 0.3f);
        EXPECT_FLOAT_EQ(G.MusicVol, 0.6f);
        EXPECT_FLOAT_EQ(G.Overscan, 0.1f);
        EXPECT_FLOAT_EQ(ASys.MusicVolB, c.refilled ? 0.6f : -1.0f);
    }
    G.Opt[OptOverscan] = 0;
    G.Paused = 0;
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

TEST_F(Scheduler, TheLoopRunsOnWhenTheClockWrapsAfterWeeks) {
    // Some 24 days into a run the int millisecond clock wraps to negative readings.
    testclock::Now = GameStartTime + INT_MAX - 40;
    G.NextUpdate = G.NextRender = G.Mills();
    int updates = 0, afterWrap = 0, lastAfterWrap = 0;
    for (int ms = 0; ms < 100; ms++) {
        PassRun run = Pass();
        EXPECT_LE(run.polls, 1);
        updates += run.polls;
        if (G.Mills() < 0 && run.polls) {
            afterWrap++;
            lastAfterWrap = G.Mills();
        }
        testclock::Now += 1;
    }
    EXPECT_GE(afterWrap, 3) << "updates keep coming after the wrap";
    EXPECT_EQ(G.NextUpdate, lastAfterWrap + 16);
    EXPECT_GE(G.TimeScale, 0.3f);
    EXPECT_LE(G.TimeScale, 7.68f);
    EXPECT_LE(updates, 10);
}

}  // namespace
