// The settings and score files: a round trip, the checksum of an empty installation, the third
// part of a new user's ID, what Load makes of damaged, foreign and hand-made files (and what it
// keeps aside), the score file's name for any title, and a home folder that cannot be written.
#include <gtest/gtest.h>
#include <algorithm>
#include "Nobody.h"
#include "SavesFixture.h"

namespace {

using namespace saves;

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The whole binding table, button by button.
std::vector<int> Bindings() {
    std::vector<int> table;
    for (int b = 0; b < 16; b++)
        for (int r = 0; r < 64; r++) table.push_back(ThisGame.KeyValue(b, r));
    return table;
}

TEST_F(SavesTest, WhatIsSavedLoadsBack) {
    G.Load();
    G.Opt[OptSFXVolume] = 3;
    G.Opt[OptLessMotion] = 1;
    G.Opt[OptName] = 12 + 256 * 13;
    G.Opt[OptPlays] = 41;
    G.Opt[OptLevelSet] = 3;
    G.Opt[OptWorld] = 2;
    for (int j = 0; j < 22000; j++) G.Scoreboards[j] = j * 37 - 5000;
    G.SetKey(BtnUp, 90);
    G.SetKey(Btn4, 612);
    G.Save();
    std::vector<int> opt(G.Opt, G.Opt + 200), scores(G.Scoreboards, G.Scoreboards + 22000);
    std::vector<int> table = Bindings();

    StartupDefaults();
    std::vector<std::string> lines = Printed([&] { G.Load(); });
    EXPECT_FALSE(Has(lines, "Checksum Error"));
    EXPECT_FALSE(Has(lines, "Clearing Scoreboard"));
    EXPECT_EQ(std::vector<int>(G.Opt, G.Opt + 200), opt);
    EXPECT_EQ(std::vector<int>(G.Scoreboards, G.Scoreboards + 22000), scores);
    EXPECT_EQ(Bindings(), table);
    EXPECT_EQ(G.KeyValue(BtnUp, 63), 90);
    EXPECT_EQ(Bytes(SettingsPath).size(), (size_t)SettingsBytes);
    EXPECT_EQ(Bytes(ScorePath()).size(), (size_t)ScoreBytes);
}

// Checksums that stored files carry: an empty installation, negative scores, sums past the int
// range, and a user ID's weights.
TEST_F(SavesTest, ChecksumsOfStoredFiles) {
    struct Case {
        const char* name;
        int user[2];
        std::vector<std::pair<int, int>> scores;   // index, value
        int checksum;
    } cases[] = {
        {"empty installation", {0, 0}, {}, 182244},
        {"a negative score", {0, 0}, {{0, -1000}}, 179244},
        {"the largest score", {0, 0}, {{5, 2147483647}}, 109627},
        {"both ends of the int range", {0, 0}, {{20, -2147483647 - 1}, {21, 2147483000}}, 180300},
        {"a user's weights", {20180305, 90703}, {}, 71882},
    };
    for (auto& c : cases) {
        StartupDefaults();
        G.Opt[OptUserID] = c.user[0];
        G.Opt[OptUserID + 1] = c.user[1];
        for (auto& s : c.scores) G.Scoreboards[s.first] = s.second;
        G.Save();
        EXPECT_EQ(IntAt(Bytes(ScorePath()), 22100), c.checksum) << c.name;
    }
}

// A working installation with one score, one setting and one binding of its own, and a score
// file made by another installation; each case damages or replaces files and loads them.
class BadFiles : public SavesTest {
protected:
    static constexpr int Score = 1234;
    struct Files {
        std::string settings, scores;
        bool hasSettings = true, hasScores = true;
    };
    Files good;
    std::string foreign;
    int user[3];

    void SetUp() override {
        SavesTest::SetUp();
        const int other[3] = {20170101, 120000, 4242};
        for (int i = 0; i < 3; i++) G.Opt[OptUserID + i] = G.Opt[OptScoreUserID + i] = other[i];
        G.Scoreboards[20] = 999;
        G.Save();
        foreign = Bytes(ScorePath());
        RemoveSaves();

        StartupDefaults();
        Printed([&] { G.Load(); });
        for (int i = 0; i < 3; i++) user[i] = G.Opt[OptUserID + i];
        G.Opt[OptSFXVolume] = 3;
        G.Scoreboards[20] = Score;
        G.SetKey(BtnUp, 90);
        G.Save();
        good.settings = Bytes(SettingsPath);
        good.scores = Bytes(ScorePath());
    }

    // The files as the next start finds them, some time later.
    void Put(const Files& f) {
        NextStartLater();
        RemoveSaves();
        if (f.hasSettings) PutBytes(SettingsPath, f.settings);
        if (f.hasScores) PutBytes(ScorePath(), f.scores);
    }
};

TEST_F(BadFiles, LoadKeepsWhatItCanAndSetsTheRestAside) {
    const std::string lost = "Clearing Scoreboard";
    struct Case {
        const char* name;
        std::function<void(Files&)> damage;
        bool settingsKept, userKept, scoresKept, upMoved;
        std::vector<std::string> log;   // lines that must appear
        std::vector<std::string> notLog;
    } cases[] = {
        {"intact", [](Files&) {}, true, true, true, true, {}, {"Checksum Error", lost, "A"}},
        {"no settings file", [](Files& f) { f.hasSettings = false; }, false, false, false, false,
         {"Error Reading File", "Reset User", lost}, {"A"}},
        {"no score file", [](Files& f) { f.hasScores = false; }, true, true, false, true,
         {"Error Reading File", "Checksum Error", lost}, {"Reset User"}},
        {"empty settings file", [](Files& f) { f.settings.clear(); }, false, false, false, false,
         {"Reset User", lost}, {}},
        {"empty score file", [](Files& f) { f.scores.clear(); }, true, true, false, true, {lost}, {}},
        {"settings cut after the user ID", [](Files& f) { f.settings.resize(200); }, true, true, true, false,
         {}, {lost}},
        {"settings cut before the user ID", [](Files& f) { f.settings.resize(80); }, true, false, false, false,
         {"Reset User", lost}, {}},
        {"settings cut inside Up's rows", [](Files& f) { f.settings.resize(400 + 100); }, true, true, true,
         false, {}, {lost}},
        {"settings cut inside an int of Right's rows", [](Files& f) { f.settings.resize(400 + 256 + 2); },
         true, true, true, true, {}, {lost}},
        {"score file cut short", [](Files& f) { f.scores.resize(50000); }, true, true, false, true,
         {"Checksum Error", lost}, {}},
        {"a score byte flipped", [](Files& f) { f.scores[400 + 4 * 20] ^= 0x10; }, true, true, false, true,
         {"Checksum Error", lost}, {}},
        {"a checksum byte flipped", [](Files& f) { f.scores[88401] ^= 0x01; }, true, true, false, true,
         {"Checksum Error", lost}, {}},
        {"another user's score file", [this](Files& f) { f.scores = foreign; }, true, true, false, true,
         {lost}, {}},
        {"stored checksum 0", [](Files& f) { SetInt(f.scores, 22100, 0); }, true, true, true, true,
         {"Checksum Error"}, {lost}},
        {"user ID failing its check", [](Files& f) { SetInt(f.settings, OptUserIDCheck, 1); }, true, false,
         false, true, {"A", "Reset User", lost}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files f = good;
        c.damage(f);
        Put(f);
        StartupDefaults();
        std::vector<std::string> lines = Printed([&] { G.Load(); });
        for (auto& l : c.log) EXPECT_TRUE(Has(lines, l)) << l;
        for (auto& l : c.notLog) EXPECT_FALSE(Has(lines, l)) << l;
        EXPECT_EQ(G.Opt[OptSFXVolume], c.settingsKept ? 3 : 7);
        bool sameUser = true;
        for (int i = 0; i < 3; i++) sameUser = sameUser && G.Opt[OptUserID + i] == user[i];
        EXPECT_EQ(sameUser, c.userKept);
        EXPECT_EQ(G.Scoreboards[20], c.scoresKept ? Score : 0);
        EXPECT_EQ(G.KeyValue(BtnUp, 63), c.upMoved ? 90 : 810);
        EXPECT_EQ(G.KeyValue(Btn1, 55), c.upMoved ? 0 : 90) << "Z is bound once, wherever it is";

        // Scores that were on disk and are cleared stay beside the new file, byte for byte.
        bool setAside = f.hasScores && !c.scoresKept;
        EXPECT_EQ(Exists(ScorePath() + ".bak"), setAside);
        if (setAside) {
            EXPECT_EQ(Bytes(ScorePath() + ".bak"), f.scores);
        }
        // Whatever was read, both files are written back whole and the next start takes them.
        EXPECT_EQ(Bytes(SettingsPath).size(), (size_t)SettingsBytes);
        EXPECT_EQ(Bytes(ScorePath()).size(), (size_t)ScoreBytes);
        std::vector<std::string> next = Printed([&] { G.Load(); });
        EXPECT_FALSE(Has(next, "Checksum Error"));
    }
}

// Only 0, the window library's keys 32..348 and the pads' buttons and axes are bindings; a code
// the game cannot read is skipped and never reaches the table.
TEST_F(BadFiles, GarbageBindingCodesAreSkipped) {
    const int garbage[] = {7, 31, 349, 400, 499, 598, 599, 900, 1000, -5, -37170, 100000};
    const int wanted[] = {39, 348, 550, 897};
    Files f = good;
    for (int r = 0; r < 64; r++) SetInt(f.settings, 100 + r, 0);
    int row = 48;
    for (int code : garbage) SetInt(f.settings, 100 + row++, code);
    for (int code : wanted) SetInt(f.settings, 100 + row++, code);
    Put(f);
    StartupDefaults();
    Printed([&] { G.Load(); });
    std::vector<int> table = Bindings();
    for (int code : garbage) EXPECT_EQ(std::count(table.begin(), table.end(), code), 0) << code;
    for (int i = 0; i < 4; i++) EXPECT_EQ(G.KeyValue(BtnUp, 60 + i), wanted[i]);
    EXPECT_EQ(G.KeyValue(BtnUp, 59), 0) << "the defaults of Up were pushed out";
}

// Values out of range are brought back where the game uses them as an index or a scale; a
// stored checksum of 0 lets a hand-made score file through.
TEST_F(BadFiles, OutOfRangeSettingsAreClamped) {
    struct Case { int index, stored, loaded; } cases[] = {
        {OptSFXVolume, 99, 10}, {OptMusicVolume, -3, 0}, {OptOverscan, 11, 10}, {OptOverscan, 4, 4},
        {OptInvertY, 5, 0}, {OptDebugStats, -1, 0}, {OptLessMotion, 1, 1}, {OptSwapButtons, 2, 0},
        {OptLevelSet, 0, 1}, {OptLevelSet, 4, 1}, {OptLevelSet, -8, 1}, {OptLevelSet, 3, 3},
        {OptWorld, 77, 2}, {OptWorld, -1, 0}, {OptWorld, 1, 1},
        {OptName, 0x7fffffff, 0x7fffffff},
    };
    for (auto& c : cases) {
        Files f = good;
        if (c.index < 100) SetInt(f.settings, c.index, c.stored);
        else SetInt(f.scores, c.index - 100, c.stored);
        SetInt(f.scores, 22100, 0);
        Put(f);
        StartupDefaults();
        Printed([&] { G.Load(); });
        EXPECT_EQ(G.Opt[c.index], c.loaded) << "index " << c.index << " stored " << c.stored;
        EXPECT_EQ(G.Scoreboards[20], Score);
    }
}

// The third part of a new user's ID: the clock's milliseconds k (Mills() % 1000) times 10000, plus
// a draw of 1000..9999 from the generator seeded with Mills(), after 100 draws thrown away; the
// two are added as floats, and above 8388608 a float holds whole numbers only. The draws were
// worked out apart from the game, from the generator's table and steps.
TEST_F(SavesTest, ANewUsersThirdIDPartIsTheClockAndADraw) {
    struct Case {
        int mills, third;
    } cases[] = {
        {5000, 1126},        // k 0: the draw 1126.47 alone, its fraction cut off
        {123456, 4563977},   // k 456, draw 3976.99: the float sum is already whole
        {2999, 9998732},     // k 999, draw 8731.62: the largest k
    };
    for (auto& c : cases) {
        RemoveSaves();
        StartupDefaults();
        testclock::Now += c.mills - G.Mills();
        std::vector<std::string> lines = Printed([&] { G.Load(); });
        ASSERT_TRUE(Has(lines, "Reset User")) << c.mills;
        EXPECT_EQ(G.Opt[OptUserID + 2], c.third) << "at " << c.mills << " ms";
        EXPECT_EQ(IntAt(Bytes(SettingsPath), OptUserID + 2), c.third) << "at " << c.mills << " ms";
    }
}

TEST_F(SavesTest, TheScoreFileIsNamedAfterAnyTitle) {
    char title[sizeof G.GameTitle];
    memcpy(title, G.GameTitle, sizeof title);
    struct Case { const char* title; const char* name; } cases[] = {
        {"Bumblesquawk Zib - Beta2", "Save_552_Bumblesquawk Zib - Beta2.sav"},
        {"v1.2", "Save_552_v1.2.sav"},
        {"a/b\\c", "Save_552_a_b_c.sav"},
        {"../up", "Save_552____up.sav"},
        {"x...y", "Save_552_x___y.sav"},
        {"ends.", "Save_552_ends_.sav"},
        {".", "Save_552__.sav"},
        {"", "Save_552_.sav"},
    };
    for (auto& c : cases) {
        snprintf(G.GameTitle, sizeof G.GameTitle, "%s", c.title);
        EXPECT_EQ(G.ScoreFileName(), c.name);
        G.Save();
        EXPECT_EQ(Bytes(c.name).size(), (size_t)ScoreBytes) << c.title;
        fs::remove(c.name);
    }
    memcpy(G.GameTitle, title, sizeof title);
}

// A home folder the game may read but not write: it loads what is there, says what it could not
// write, and the files on disk stay as they were. The load runs in a child process without the
// rights to write there.
TEST_F(BadFiles, AReadOnlyHomeLosesNothing) {
    fs::create_directory("readonly");
    PutBytes("readonly/" + std::string(SettingsPath), good.settings);
    PutBytes("readonly/" + ScorePath(), good.scores);
    fs::permissions("readonly", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int read = AsNobody("readonly.log", [&] {
        snprintf(G.home, sizeof G.home, "readonly");
        StartupDefaults();
        G.Load();
        G.Opt[OptSFXVolume] = 9;
        G.Save();
        return G.Scoreboards[20] == Score && G.Opt[OptUserID] == user[0] ? 0 : 5;
    });
    fs::permissions("readonly", fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(read, 0) << "the scores and the user were read";
    EXPECT_EQ(Bytes("readonly/" + std::string(SettingsPath)), good.settings);
    EXPECT_EQ(Bytes("readonly/" + ScorePath()), good.scores);
    std::string log = Bytes("readonly.log");
    EXPECT_NE(log.find("Error Writing File"), std::string::npos) << log;
    EXPECT_NE(log.find("Save Failed - Settings.sav"), std::string::npos) << log;
    EXPECT_NE(log.find("Save Failed - " + ScorePath()), std::string::npos) << log;
    EXPECT_EQ(std::distance(fs::directory_iterator("readonly"), fs::directory_iterator()), 2);
    fs::remove_all("readonly");
}

}  // namespace
