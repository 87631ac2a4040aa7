// The first start in an empty home folder: the log of the two files in its order, a new user
// made from the date and time, both files written whole, and a second start that takes them.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include "SavesFixture.h"

namespace {

using namespace saves;

TEST(FirstStart, MakesAUserAndWritesBothFiles) {
    setenv("TZ", "UTC", 1);
    tzset();
    testclock::Install();
    testclock::Wall = 1520240823;   // 5 March 2018, 09:07:03
    std::vector<std::string> lines = Printed(StartGameOnce);
    MyGame& g = ThisGame;

    auto from = std::find(lines.begin(), lines.end(), "Load Settings");
    ASSERT_LE(from + 8, lines.end());
    const std::vector<std::string> order = {
        "Load Settings", "Error Reading File", "Load Scores", "Error Reading File",
        "Checksum Error", "Reset User", "Clearing Scoreboard"};
    EXPECT_EQ(std::vector<std::string>(from, from + 7), order);
    // Six letters of each part of the ID with the spaces gone: " SG JQ", "  BXRO" and, for the
    // third part 8003 worked out below (fields 7, 26, 3), "   GZC".
    EXPECT_EQ(from[7], "User ID 'SGJQBXROGZC'");

    // The stepped clock stands still through the start-up, so the user is made at Mills() 0:
    // k = 0, and after SeedRnd(0) and 100 dropped draws Rnd(1000, 9999) gives 8003.52 (worked
    // out apart from the game from the generator's table and steps). The checks:
    // 33623 + 5598 + 8003 = 47224 (moduli 37171, 17021, 53496) and 12313 + 16361 + 8003 = 36677
    // (moduli 53496, 37171, 17021).
    EXPECT_EQ(g.Opt[OptUserID], 20180305);
    EXPECT_EQ(g.Opt[OptUserID + 1], 90703);
    EXPECT_EQ(g.Opt[OptUserID + 2], 8003);
    EXPECT_EQ(g.Opt[OptUserIDCheck], 47224);

    std::string settings = Bytes(SettingsPath), scores = Bytes(ScorePath());
    ASSERT_EQ(settings.size(), (size_t)SettingsBytes);
    ASSERT_EQ(scores.size(), (size_t)ScoreBytes);
    EXPECT_EQ(ScorePath(), "Save_552_Bumblesquawk Zib - Beta2.sav");
    struct Case { const char* what; int got, want; } cases[] = {
        {"effect volume", IntAt(settings, OptSFXVolume), 7},
        {"invert Y", IntAt(settings, OptInvertY), 1},
        {"user ID", IntAt(settings, OptUserID), 20180305},
        {"its check", IntAt(settings, OptUserIDCheck), 47224},
        {"Up, newest binding", IntAt(settings, 100 + 63), 810},
        {"Up, oldest binding", IntAt(settings, 100 + 57), 265},
        {"Button 1, oldest binding", IntAt(settings, 100 + 64 * Btn1 + 55), 90},
        {"second stick, nothing bound", IntAt(settings, 100 + 64 * BtnUp2 + 63), 0},
        {"level set", IntAt(scores, OptLevelSet - 100), 1},
        {"score file's user ID", IntAt(scores, OptScoreUserID - 100), 20180305},
        {"its third part", IntAt(scores, OptScoreUserID + 2 - 100), 8003},
        {"its check", IntAt(scores, OptScoreUserIDCheck - 100), 36677},
        {"a scoreboard entry", IntAt(scores, 100 + 20), 0},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

    // The next start takes both files as they are.
    int user[3] = {g.Opt[OptUserID], g.Opt[OptUserID + 1], g.Opt[OptUserID + 2]};
    std::vector<std::string> again = Printed([&] { g.Load(); });
    EXPECT_EQ(std::vector<std::string>(again.begin(), again.begin() + 2),
              std::vector<std::string>({"Load Settings", "Load Scores"}));
    EXPECT_EQ(again.size(), 3u) << again.back();
    for (int i = 0; i < 3; i++) EXPECT_EQ(g.Opt[OptUserID + i], user[i]);
    EXPECT_EQ(Bytes(SettingsPath), settings);
    EXPECT_EQ(Bytes(ScorePath()), scores);
}

}  // namespace
