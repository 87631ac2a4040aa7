// A save killed at any moment loses nothing: children that save over and over are killed with
// SIGKILL at random moments, and each file they leave is the old one or a new one, whole, all
// of one generation, and taken by the next start without a checksum error.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <random>
#include "SavesFixture.h"

namespace {

using namespace saves;

constexpr int Kills = 200;
constexpr int Spare = 99;   // a setting the game stores but never uses: the generation mark

// Every scoreboard entry and the spare setting hold the generation number.
void Mark(int generation) {
    ThisGame.Opt[Spare] = generation;
    std::fill(std::begin(ThisGame.Scoreboards), std::end(ThisGame.Scoreboards), generation);
}

TEST_F(SavesTest, AKilledSaveLeavesTheOldFileOrTheNewOne) {
    Printed([&] { G.Load(); });
    Mark(0);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; i++) G.Save();
    auto save = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - start) / 5;
    std::mt19937 random(552);
    std::uniform_int_distribution<long> delay(0, 3 * save.count() + 1000);

    int settingsWas = 0, scoresWas = 0, settingsNew = 0, scoresNew = 0, midWrite = 0;
    for (int k = 1; k <= Kills; k++) {
        const int first = k * 100000;   // the generations this child writes start above it
        fflush(stdout);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!freopen("/dev/null", "w", stdout)) _exit(1);
            for (int g = first + 1;; g++) {
                Mark(g);
                ThisGame.Save();
            }
        }
        usleep((useconds_t)delay(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // A half-made file beside its place shows the kill fell inside a write.
        midWrite += Exists(std::string(SettingsPath) + ".new") || Exists(ScorePath() + ".new");

        std::string settings = Bytes(SettingsPath), scores = Bytes(ScorePath());
        ASSERT_EQ(settings.size(), (size_t)SettingsBytes) << "kill " << k;
        ASSERT_EQ(scores.size(), (size_t)ScoreBytes) << "kill " << k;
        int settingsGen = IntAt(settings, Spare), scoresGen = IntAt(scores, 100);
        ASSERT_TRUE(settingsGen == settingsWas || settingsGen > first) << "kill " << k;
        ASSERT_TRUE(scoresGen == scoresWas || scoresGen > first) << "kill " << k;
        for (int j = 0; j < 22000; j++) ASSERT_EQ(IntAt(scores, 100 + j), scoresGen) << "kill " << k;
        settingsNew += settingsGen > first;
        scoresNew += scoresGen > first;

        StartupDefaults();
        std::vector<std::string> lines = Printed([&] { G.Load(); });
        ASSERT_EQ(std::count(lines.begin(), lines.end(), "Checksum Error"), 0) << "kill " << k;
        ASSERT_EQ(G.Opt[Spare], settingsGen);
        ASSERT_EQ(G.Scoreboards[21999], scoresGen);
        settingsWas = settingsGen;
        scoresWas = scoresGen;
    }
    // The kills fell inside writes, and both before and after whole saves.
    printf("%d kills: %d inside a write; settings file new %d times, score file new %d times\n", Kills,
           midWrite, settingsNew, scoresNew);
    EXPECT_GT(midWrite, 0);
    EXPECT_GT(scoresNew, 0);
    EXPECT_LT(settingsNew, Kills);
}

}  // namespace
