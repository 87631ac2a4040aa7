// The title, the keyword and the scramble table built from it and the game number, and the text
// scrambler with its inverse.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "core/VELKCore.h"

namespace {

VELKCore Core;

// A keyword of the game's kind: a sentence of letters, digits and spaces with a full stop.
const char* const Sentence = "Seven quiet owls count 42 pebbles at the dawn.";

void UseKeyword(const std::string& key, int num) {
    memset(Core.GameScramble, 0, sizeof Core.GameScramble);
    Core.GameNum = num;
    Core.SetKeyword(key);
}

// Every code the scrambler's alphabet holds, 32..123, in a few arrangements.
std::vector<std::string> AlphabetTexts() {
    std::string all;
    for (int c = 32; c <= 123; c++) all += (char)c;
    return {"", " ", "a", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
            "Name=Zib;Score=12345;Set=3", all, std::string(all.rbegin(), all.rend()), all + all + all,
            std::string(5000, '{')};
}

TEST(Title, SetAndReadBack) {
    Core.SetTitle("Twenty letter title");
    EXPECT_EQ(Core.GetTitle(), "Twenty letter title");
    Core.SetTitle("");
    EXPECT_EQ(Core.GetTitle(), "");
}

TEST(Title, TooLongTextsAreCutNeverWrittenPastTheirBuffers) {
    Core.GameNum = 552;
    Core.SetTitle(std::string(3000, 't'));
    EXPECT_EQ(Core.GetTitle(), std::string(sizeof Core.GameTitle - 1, 't'));
    EXPECT_EQ(Core.GameNum, 552) << "the member after the title";

    UseKeyword(std::string(3000, 'k'), 552);
    EXPECT_EQ(strlen(Core.GameKey), sizeof Core.GameKey - 1);
}

TEST(Scramble, TableFromKeywordAndGameNumber) {
    // 'A' is 65 and 552 is 6 x 92: entry i is (65 + i) % 92.
    UseKeyword("A", 552);
    struct Case { int i, entry; } cases[] = {{0, 65}, {1, 66}, {26, 91}, {27, 0}, {63, 36}};
    for (auto& c : cases) EXPECT_EQ(Core.GameScramble[c.i], c.entry) << c.i;

    // "AB" repeats over the table: odd entries come from 'B'.
    UseKeyword("AB", 552);
    EXPECT_EQ(Core.GameScramble[0], 65);
    EXPECT_EQ(Core.GameScramble[1], 67);
    EXPECT_EQ(Core.GameScramble[2], 67);
}

TEST(Scramble, NoTableWithoutKeywordOrGameNumber) {
    struct Case { const char* key; int num; } cases[] = {{"", 552}, {"A", 0}, {"A", -5}};
    for (auto& c : cases) {
        UseKeyword(c.key, c.num);
        for (char e : Core.GameScramble) EXPECT_EQ(e, 0) << c.key << " " << c.num;
    }
}

TEST(Scramble, SetNumRebuildsTheTable) {
    UseKeyword("A", 0);
    EXPECT_EQ(Core.GameScramble[0], 0);
    Core.SetNum(552);
    EXPECT_EQ(Core.GetNum(), 552);
    EXPECT_EQ(Core.GameScramble[0], 65);
    Core.SetNum(553);
    EXPECT_EQ(Core.GameScramble[0], 66);
}

TEST(Scramble, AnEmptyTableKeepsTheAlphabetAndBlanksTheRest) {
    UseKeyword("", 552);
    struct Case { std::string in, out; } cases[] = {
        {"", ""}, {"Hello, Zib!", "Hello, Zib!"}, {"{z`a", "{z`a"},
        {"tab\there", "tab here"}, {"}~\x7f", "   "}, {"caf\xc3\xa9", "caf  "}, {"\n\x01", "  "}};
    for (auto& c : cases) EXPECT_EQ(Core.ScrambleTxt(c.in), c.out) << c.in;
}

TEST(Scramble, RunningKeyShift) {
    // Table 65, 66, ...: the running key is 65, then (66 + 65) % 92 = 39.
    UseKeyword("A", 552);
    struct Case { std::string in, out; } cases[] = {{"  ", "aG"}, {"!!", "bH"}, {"", ""}};
    for (auto& c : cases) EXPECT_EQ(Core.ScrambleTxt(c.in), c.out) << c.in;
}

TEST(Scramble, UnscrambleUndoesScramble) {
    struct Key { std::string key; int num; } keys[] = {
        {Sentence, 552}, {"A", 552}, {std::string(1023, 'q'), 552}, {"\xff\x80 high bytes", 1},
        {"Zz", 2147483647}};
    for (auto& k : keys) {
        UseKeyword(k.key, k.num);
        for (auto& s : AlphabetTexts()) {
            std::string scrambled = Core.ScrambleTxt(s);
            ASSERT_EQ(scrambled.size(), s.size());
            for (char c : scrambled) {
                EXPECT_GE(c, 32) << k.key;
                EXPECT_LE(c, 123) << k.key;
            }
            EXPECT_EQ(Core.UnscrambleTxt(scrambled), s) << "key " << k.key << ", text " << s;
        }
    }
}

TEST(Scramble, TheKeywordChangesTheOutput) {
    const std::string text = "Name=Zib;Score=12345";
    UseKeyword(Sentence, 552);
    std::string withSentence = Core.ScrambleTxt(text);
    EXPECT_NE(withSentence, text);
    UseKeyword(Sentence, 553);
    EXPECT_NE(Core.ScrambleTxt(text), withSentence) << "the game number shifts the table";
    UseKeyword("Another keyword.", 552);
    EXPECT_NE(Core.ScrambleTxt(text), withSentence);
}

}  // namespace
