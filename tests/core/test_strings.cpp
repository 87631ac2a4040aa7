// The formatting ring and the string helpers built on it, and the log calls.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "CoreSupport.h"
#include "backend/BackendState.h"

namespace {

VELKCore& G = TestCore;

TEST(Ring, ATextLivesUntilTheThirtiethFurtherUse) {
    char* texts[31];
    for (int i = 0; i <= 30; i++) texts[i] = G.fstr("%d", i + 1000);
    EXPECT_EQ(texts[0], texts[30]) << "the 31st use takes the first slot again";
    EXPECT_STREQ(texts[0], "1030");
    EXPECT_STREQ(texts[1], "1001");
    EXPECT_STREQ(texts[29], "1029");
}

TEST(Ring, AnOverLongTextIsCutAtTheSlot) {
    std::string big(40000, 'x');
    char* t = G.fstr("%s", big.c_str());
    EXPECT_EQ(strlen(t), sizeof G.Tempstr[0] - 1);
    char* after = G.fstr("ok");
    EXPECT_STREQ(after, "ok");
}

TEST(Ring, BackendFormattingIsBoundedToo) {
    std::string big(5000, 'y');
    EXPECT_EQ(strlen(ASys.fstrSys("%s", big.c_str())), 1023u);
}

TEST(Strings, Ordinals) {
    struct Case { int n; const char* text; } cases[] = {
        {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"},
        {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {111, "111st"}, {112, "112nd"}, {0, "0th"},
        {-1, "-1th"}};
    for (auto& c : cases) EXPECT_STREQ(G.nth(c.n), c.text) << c.n;
}

TEST(Strings, HelpersTable) {
    struct Case { std::string got, want; } cases[] = {
        {G.iniLeft("key=value"), "key"},
        {G.iniRight("key=value"), "value"},
        {G.iniRight("a=b=c"), "b=c"},
        {G.iniLeft("=x"), ""},
        {G.iniLeft("novalue"), "-=+=-"},
        {G.iniRight("novalue"), "-=+=-"},
        {G.Trim("  ab c \t"), "ab c"},
        {G.Trim(""), ""},
        {G.Trim("   "), ""},
        {G.Trim("\xc8" "ab" "\xc8"), "ab"},
        {G.Left("abc", 5), "abc"},
        {G.Left("abc", -1), "abc"},
        {G.Left("abc", 2), "ab"},
        {G.Mid("abcdef", 2, 3), "cde"},
        {G.Mid("abcdef", 4, 9), "ef"},
        {G.Mid("abc", 7, 2), ""},
        {G.Right("abcdef", 2), "ef"},
        {G.Right("ab", 5), "ab"},
        {G.LeftPad("ab", 5, '.'), "ab..."},
        {G.RightPad("ab", 5, '.'), "...ab"},
        {G.LeftPad("abcdef", 3, '.'), "abc"},
        {G.RightPad("abcdef", 3, '.'), "def"},
        {G.Strip(" a b "), "ab"},
        {G.Strip("a\tb"), "a\tb"},
        {G.Split("a|b|c", '|', 2), "b"},
        {G.Split("a|b|c", '|', 3), "c"},
        {G.Split("a|b|c", '|', 4), "-=+=-"},
        {G.Split("a|b|c", '|', 0), "-=+=-"},
        {G.Split("", '|', 1), "-=+=-"},
        {G.Split("a||b", '|', 2), ""},
        {G.Split("|a", '|', 1), ""},
        {G.Split("Dungeon Escape|Garden Grounds|Sky High", '|', 2), "Garden Grounds"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
    EXPECT_EQ(G.SplitCount("a|b|c", '|'), 3);
    EXPECT_EQ(G.SplitCount("", '|'), 1);
}

TEST(Ring, EachHelperTakesItsShareOfSlots) {
    struct Case { const char* what; std::function<void()> call; int uses; } cases[] = {
        {"fstr", [] { G.fstr("x"); }, 1},
        {"tstr", [] { G.tstr("x"); }, 1},
        {"nth", [] { G.nth(3); }, 1},
        {"Strip", [] { G.Strip("a b"); }, 1},
        {"LeftPad", [] { G.LeftPad("ab", 5, '.'); }, 3},
        {"RightPad", [] { G.RightPad("ab", 5, '.'); }, 3},
        {"iniLeft", [] { G.iniLeft("a=b"); }, 1},
        {"iniRight without a field", [] { G.iniRight("ab"); }, 0},
        {"Split", [] { G.Split("a|b", '|', 2); }, 1},
        {"Split without a field", [] { G.Split("a|b", '|', 3); }, 0},
    };
    for (auto& c : cases) {
        int before = TempstrUse;
        c.call();
        EXPECT_EQ((TempstrUse - before + 30) % 30, c.uses) << c.what;
    }
}

TEST(Strings, PaddingNeverGrowsPastItsField) {
    EXPECT_EQ(G.LeftPad(std::string(23, 'a'), 2000, '.').size(), 1000u);
    EXPECT_EQ(G.RightPad(std::string(23, 'a'), 2000, '.').size(), 1000u);
}

TEST(Strings, LogCallsNumberEveryLine) {
    // After 41 numbered lines the next two are 42 and 43, right-aligned in eight places.
    DebugMessages = 41;
    testing::internal::CaptureStdout();
    EXPECT_EQ(G.Print("one"), 1);
    EXPECT_EQ(G.Debug("two"), 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "      42> one\n      43> two\n");
}

}  // namespace
