// The tick scheduler and the time scale, driven by a stepped clock and a hand-filled focus in a
// real window: one update and one render every 16 ms (32 while paused), no make-up of missed
// steps, at most one of each per pass, the clock-back rule, the rest until a millisecond before
// the next step that never makes a step late, and the unfocused half that polls, renders and
// sleeps every 150 ms.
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

    // What a pass ran, with the clock reading it started at and the times the steps were due.
    struct Timed {
        int at, updateDue, renderDue;
        PassRun run;
    };

    // Runs the loop for `ms` of clock time. A pass that sleeps takes its sleep; one that does not
    // takes a millisecond, as a loop spinning on the clock sees it move at its resolution.
    static std::vector<Timed> RunFor(int ms) {
        std::vector<Timed> passes;
        long long end = testclock::Now + ms;
        while (testclock::Now < end) {
            Timed t = {G.Mills(), G.NextUpdate, G.NextRender, {}};
            t.run = Pass();
            if (t.run.slept == 0) testclock::Now += 1;
            passes.push_back(t);
        }
        return passes;
    }
};

TEST_F(Scheduler, UpdatesAndRendersEverySixteenMillisecondsOrThirtyTwoWhilePaused) {
    // Over 100 ms from a start when both are due; the time scale of a 16-ms gap is
    // 16 / (1000/60) = 0.96, of a 32-ms gap 1.92.
    struct Case {
        int paused;
        std::vector<int> at;
        float scale;
    };
    const Case cases[] = {{0, {0, 16, 32, 48, 64, 80, 96}, 0.96f}, {1, {0, 32, 64, 96}, 1.92f}};
    for (const Case& c : cases) {
        int paused = c.paused;
        G.Paused = paused;
        int start = G.Mills();
        G.NextUpdate = G.NextRender = start;
        std::vector<int> updates, renders;
        for (auto& p : RunFor(100)) {
            ASSERT_LE(p.run.polls, 1);
            ASSERT_LE(p.run.renders, 1);
            if (p.run.polls) updates.push_back(p.at - start);
            if (p.run.renders) renders.push_back(p.at - start);
        }
        EXPECT_EQ(updates, c.at) << "paused " << paused;
        EXPECT_EQ(renders, c.at) << "paused " << paused;
        EXPECT_NEAR(G.TimeScale, c.scale, 1e-4) << "paused " << paused;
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
        for (auto& p : RunFor(now + 16 - G.Mills()))
            EXPECT_EQ(p.run.polls + p.run.renders, 0) << "stall " << stall << " at +" << p.at - now;
        EXPECT_EQ(G.Mills(), now + 16);
        EXPECT_EQ(Pass().polls, 1);
    }
}

// A pass rests only when neither step is due within 2 ms, and then until 1 ms before the earlier.
TEST_F(Scheduler, TheFocusedLoopRestsUntilAMillisecondBeforeTheNextStep) {
    struct Case { int updateIn, renderIn, slept; } cases[] = {
        {16, 16, 15}, {16, 5, 4}, {5, 16, 4}, {3, 30, 2}, {2, 16, 0}, {16, 2, 0}, {1, 1, 0}, {3, 3, 2},
    };
    for (auto& c : cases) {
        int now = G.Mills();
        G.NextUpdate = now + c.updateIn;
        G.NextRender = now + c.renderIn;
        PassRun run = Pass();
        SCOPED_TRACE(testing::Message() << "update in " << c.updateIn << ", render in " << c.renderIn);
        EXPECT_EQ(run.polls + run.renders, 0);
        EXPECT_EQ(run.slept, c.slept);
    }
    // A pass that runs a step rests after it, until a millisecond before the next one.
    G.NextUpdate = G.NextRender = G.Mills();
    EXPECT_EQ(Pass().slept, 15);
    // Without the focus, or once the game is ending, the focused rest is not taken.
    G.NextUpdate = G.NextRender = G.Mills() + 16;
    G.GameBreak = 1;
    EXPECT_EQ(Pass().slept, 0);
    G.GameBreak = 0;
}

// Every update and render starts in the very millisecond it is due, as in a loop that spins on
// the clock, whatever the two schedules' phase, paused or not, and also when a sleep overruns
// by a whole millisecond; yet the loop sleeps most of the time.
TEST_F(Scheduler, NoStepStartsLaterThanItIsDue) {
    struct Case { int paused, overrun; } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (auto& c : cases) {
        if (c.overrun) VELKClock.Sleep = [](int ms) { testclock::SleepStep(ms + 1); };
        for (int phase = 0; phase < 32; phase += 3) {
            SCOPED_TRACE(testing::Message() << "paused " << c.paused << ", overrun " << c.overrun
                                            << ", render " << phase << " ms after the update");
            G.Paused = c.paused;
            G.NextUpdate = G.Mills();
            G.NextRender = G.Mills() + phase;
            int steps = 0, slept = 0;
            for (auto& p : RunFor(320)) {
                if (p.run.updates) {
                    EXPECT_EQ(p.at, p.updateDue);
                }
                if (p.run.renders) {
                    EXPECT_EQ(p.at, p.renderDue);
                }
                steps += p.run.updates + p.run.renders;
                slept += p.run.slept;
            }
            EXPECT_GE(steps, c.paused ? 18 : 38);
            EXPECT_GE(slept, c.overrun ? 150 : 200) << "of 320 ms";
        }
        VELKClock.Sleep = testclock::SleepStep;
    }
    G.Paused = 0;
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
        long long at = testclock::Now;
        Pass();   // schedules both 16 ms ahead, and rests
        G.Active = c.active;
        fakeinput::State.focused = c.active == 1;
        testclock::Now = at - c.back;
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
    EXPECT_EQ(run.slept, 15) << "the focused rest, not the idle 150 ms";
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
    // The gap held to 5..128 ms, over 1000/60: 16 gives 0.96, 5 gives 0.3, 50 gives 3, 128 7.68.
    struct Case { int gap; float scale; } cases[] = {
        {16, 0.96f}, {1, 0.3f}, {5, 0.3f}, {50, 3.0f}, {128, 7.68f}, {4000, 7.68f}};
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
    for (auto& p : RunFor(100)) {
        EXPECT_LE(p.run.polls, 1);
        updates += p.run.polls;
        if (p.at < 0 && p.run.polls) {
            afterWrap++;
            lastAfterWrap = p.at;
        }
    }
    EXPECT_GE(afterWrap, 3) << "updates keep coming after the wrap";
    EXPECT_EQ(G.NextUpdate, lastAfterWrap + 16);
    EXPECT_GE(G.TimeScale, 0.3f);
    EXPECT_LE(G.TimeScale, 7.68f);
    EXPECT_LE(updates, 10);
}

}  // namespace
