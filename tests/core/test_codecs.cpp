// The number codecs and packers: the alphabet one symbol and four at a time, the six-letter
// packer, the run-length texts, the keyed checksum, and the number parsers and formatters.
#include <gtest/gtest.h>
#include <string>
#include "core/VELKCore.h"

namespace {

VELKCore core;

TEST(Codecs, Alphabet) {
    std::string all;
    for (int v = 0; v < 64; v++) all += core.Char64(v);
    EXPECT_EQ(all, "_-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    for (int v = 0; v < 64; v++) EXPECT_EQ(core.Int64(core.Char64(v)), v) << v;

    struct Case { char got, want; } symbols[] = {
        {core.Char64b(0), ' '}, {core.Char64b(12), 'A'}, {core.Char64(64), '_'}, {core.Char64(-1), 'z'},
    };
    for (auto& c : symbols) EXPECT_EQ(c.got, c.want);
    struct Value { char c; int v; } values[] = {
        {'a', 38}, {'_', 0}, {' ', 50}, {'-', 1}, {'z', 63}, {'\0', 18}, {'\xff', 17},
    };
    for (auto& c : values) EXPECT_EQ(core.Int64(c.c), c.v) << (int)c.c;
}

TEST(Codecs, FourSymbols) {
    struct Case { int n; const char* text; int back; } cases[] = {
        {0, "____", 0}, {1, "-___", 1}, {64, "_-__", 64}, {-1, "zzzz", 16777215},
        {16777215, "zzzz", 16777215}, {16777216, "____", 0}, {123456, "_7S_", 123456},
    };
    for (auto& c : cases) {
        EXPECT_EQ(core.Char64x4(c.n), c.text) << c.n;
        EXPECT_EQ(core.Int64x4(c.text), c.back) << c.n;
    }
    // A text shorter than four symbols ends where it ends.
    struct Short { const char* text; int v; } shorter[] = {{"", 0}, {"-", 1}, {"z", 63}, {"_-", 64}, {nullptr, 0}};
    for (auto& c : shorter) EXPECT_EQ(core.Int64x4(c.text), c.v) << (c.text ? c.text : "null");
}

TEST(Codecs, SixLetters) {
    EXPECT_EQ(core.SixDigitString("ABC"), 35749888);
    EXPECT_EQ(core.SixDigitString(35749888), "ABC   ");
    // A..F are 1..6 in the fields from bit 25 down, 5 bits apart: 2^25 + 2 x 2^20 + 3 x 2^15 +
    // 4 x 2^10 + 5 x 2^5 + 6 = 35754150; Z is 26 in every field: 26 x 34636833 = 900557658.
    EXPECT_EQ(core.SixDigitString("ABCDEF"), 35754150);
    EXPECT_EQ(core.SixDigitString("abcdef"), 35754150) << "lower case counts as upper case";
    EXPECT_EQ(core.SixDigitString("ZZZZZZ"), 900557658);
    EXPECT_EQ(core.SixDigitString("ZZZZZZZZZ"), 900557658) << "after six, nothing counts";
    struct Case { const char* text; std::string back; } cases[] = {
        {"A1 B", "A  B  "}, {"", "      "}, {"[`{@", "      "}, {"zebras", "ZEBRAS"},
    };
    for (auto& c : cases) EXPECT_EQ(core.SixDigitString(core.SixDigitString(c.text)), c.back) << c.text;
    EXPECT_EQ(core.SixDigitString(-1), "      ") << "fields of 31 are spaces";
    int a = core.SixDigitString("HELLO"), b = core.SixDigitString("WORLD"), c = core.SixDigitString("AGAIN");
    EXPECT_EQ(core.SixDigitString(a, b), "HELLO WORLD ");
    EXPECT_EQ(core.SixDigitString(a, b, c), "HELLO WORLD AGAIN ");
}

TEST(Codecs, RunLengthTexts) {
    struct Case { std::string text, packed; } cases[] = {
        {"aaab", "CaAb"},
        {std::string(60, 'q'), "zqHq"},
        {std::string(52, 'q'), "zq"},
        {"abcdefghijk", "AaAbAcAdAeAfAgAhAiAj Ak"},
        {"abcdefghij", "AaAbAcAdAeAfAgAhAiAj"},
        {"x", "Ax"},
        {"", ""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(core.JNKrunch(c.text), c.packed) << c.text;
        EXPECT_EQ(core.JuNKrunch(c.packed), c.text) << c.packed;
    }
    // Texts the encoder never makes: '[' counts as 21, what is no count letter is passed over,
    // and a count letter with nothing after it stands for that many NUL characters.
    struct Odd { std::string packed, text; } odd[] = {
        {"[x", std::string(27 - 6, 'x')}, {"  Ab ", "b"}, {"12", ""},
        {"C", std::string(3, '\0')}, {"AaC", "a" + std::string(3, '\0')}, {"A", std::string(1, '\0')},
        {"Ab Z", "b" + std::string(26, '\0')}, {"b", std::string(28, '\0')},
    };
    for (auto& c : odd) EXPECT_EQ(core.JuNKrunch(c.packed), c.text) << c.packed;
}

TEST(Codecs, Checksum) {
    struct Case { std::string text; int key, sum; } cases[] = {
        {"abc", 0, 3530}, {"abc", 552, 2114}, {"", 552, 0},
    };
    for (auto& c : cases) EXPECT_EQ(core.Checksum(c.text, c.key), c.sum) << c.text << " " << c.key;
    core.GameNum = 552;
    EXPECT_EQ(core.Checksum("abc"), 2114) << "keyed with the game number";
    // Long texts, big keys and negative characters stay in range.
    std::string big(5000, '\xf0');
    for (int key : {INT32_MAX, INT32_MIN, -1}) {
        int sum = core.Checksum(big, key);
        EXPECT_GE(sum, 0);
        EXPECT_LT(sum, 3717);
    }
}

TEST(Codecs, Numbers) {
    struct Parse { int got, want; } parsed[] = {
        {core.HexToInt("ff"), 255}, {core.HexToInt("0x1A"), 26}, {core.HexToInt("-0X10"), -16},
        {core.StrToInt(" 42abc"), 42}, {core.ToInt("-7"), -7}, {core.StrToInt("abc"), 0},
        {core.BinToInt("101"), 5}, {core.BinToInt("102"), 2},
        {core.StrToInt("99999999999"), INT32_MAX}, {core.StrToInt("-99999999999"), INT32_MIN},
        {core.HexToInt("FFFFFFFF"), INT32_MAX},
    };
    for (auto& c : parsed) EXPECT_EQ(c.got, c.want);
    struct Format { std::string got, want; } formatted[] = {
        {core.Hex(255), "FF"}, {core.Hex(-1), "FFFFFFFF"}, {core.Hex(0), "0"},
        {core.Bin(5), "101"}, {core.Bin(0), "0"}, {core.Bin(-1), std::string(32, '1')},
    };
    for (auto& c : formatted) EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(core.BinToInt(core.Bin(12345)), 12345);
}

}  // namespace
