// Small conversions between numbers and short texts: hexadecimal, binary and decimal, the
// 64-symbol alphabet (one value or four at a time), the six-letter packer, the run-length text
// compressor and the keyed text checksum. All work on 32-bit ints; Hex formats through the ring.
#include <climits>
#include <cstdlib>
#include <cstring>
#include "core/VELKCore.h"

// ---- Numbers as text ----

// The C runtime's conversion to a long; a long holds 32 bits here, so a number beyond the int
// range reads as the nearest int, as the conversion itself saturates.
static int ParseLong(const std::string& s, int base) {
    long v = strtol(s.c_str(), nullptr, base);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return (int)v;
}

std::string VELKCore::Hex(int n) { return fstr("%X", (unsigned)n); }

int VELKCore::HexToInt(std::string s) { return ParseLong(s, 16); }

// The base-2 digits that BinToInt reads back, no leading zeros.
std::string VELKCore::Bin(int n) {
    unsigned u = (unsigned)n;
    std::string out;
    do {
        out.insert(out.begin(), (char)('0' + (u & 1)));
        u >>= 1;
    } while (u);
    return out;
}

int VELKCore::BinToInt(std::string s) { return ParseLong(s, 2); }

int VELKCore::StrToInt(std::string s) { return ParseLong(s, 10); }

int VELKCore::ToInt(std::string s) { return StrToInt(s); }

// ---- The 64-symbol alphabet: "_-", the digits, the capitals, the small letters ----

constexpr int SymbolBase = 46;   // value 0 starts at '.', which stands for '_' (or a space)

static char Symbol(int n, char zero) {
    int c = (n & 63) + SymbolBase;
    if (c > '9') c += 7;
    if (c > 'Z') c += 6;
    if (c == SymbolBase) return zero;
    if (c == SymbolBase + 1) return '-';
    return (char)c;
}

char VELKCore::Char64(int n) { return Symbol(n, '_'); }

char VELKCore::Char64b(int n) { return Symbol(n, ' '); }

int VELKCore::Int64(char ch) {
    int c = (signed char)ch;
    if (c == '_') c = SymbolBase;
    if (c == '-') c = SymbolBase + 1;
    if (c > 'Z') c -= 6;
    if (c > '9') c -= 7;
    int v = (c - SymbolBase) % 64;
    return v < 0 ? v + 64 : v;
}

std::string VELKCore::Char64x4(int n) {
    std::string out;
    for (int i = 0; i < 4; i++) {
        out += Char64(n % 64);
        n >>= 6;
    }
    return out;
}

// Reads the first four characters, least significant first; a shorter text ends where it ends,
// its missing characters counting as 0.
int VELKCore::Int64x4(const char* s) {
    if (!s) return 0;
    int len = (int)strnlen(s, 4);
    int v = 0;
    for (int i = 3; i >= 0; i--) v = v * 64 + (i < len ? Int64(s[i]) : 0);
    return v;
}

// ---- Six letters in one int: 5 bits each, the first letter in bits 29..25 ----

constexpr int SixLetters = 6;
constexpr int LetterBits = 5;
constexpr int FirstLetterShift = 25;

int VELKCore::SixDigitString(std::string s) {
    int v = 0;
    for (int i = 0; i < SixLetters && i < (int)s.size(); i++) {
        int c = (signed char)s[i] - 64;
        if (c > 26) c -= 32;
        if (c > 26 || c < 1) c = 0;
        v += c << (FirstLetterShift - LetterBits * i);
    }
    return v;
}

std::string VELKCore::SixDigitString(int n) {
    std::string out;
    for (int i = 0; i < SixLetters; i++) {
        int k = ((n >> (FirstLetterShift - LetterBits * i)) & 31) + 64;
        out += k >= 'A' && k <= 'Z' ? (char)k : ' ';
    }
    return out;
}

std::string VELKCore::SixDigitString(int a, int b) { return SixDigitString(a) + SixDigitString(b); }

std::string VELKCore::SixDigitString(int a, int b, int c) {
    return SixDigitString(a) + SixDigitString(b) + SixDigitString(c);
}

// ---- Run-length texts: pairs of a count letter and the repeated character ----

constexpr int LongestRun = 52;      // 'A'..'Z' count 1..26, 'a'..'z' count 27..52
constexpr int PairsPerGroup = 10;   // a space after every tenth pair but the last

static char CountLetter(int count) { return (char)(count + 64 + (count > 26 ? 6 : 0)); }

std::string VELKCore::JNKrunch(std::string s) {
    if (s.empty()) return "";
    std::string out;
    char prev = s[0];
    int count = 1, pairs = 0;
    for (size_t i = 1; i < s.size(); i++) {
        char c = s[i];
        char letter = CountLetter(count);
        bool pair = false;
        if (c == prev) {
            count++;
            pair = count > LongestRun;
        } else {
            pair = true;
        }
        if (!pair) continue;
        out += letter;
        out += prev;
        count = 1;
        prev = c;
        if (++pairs == PairsPerGroup) {
            out += ' ';
            pairs = 0;
        }
    }
    out += CountLetter(count);
    out += prev;
    return out;
}

// A count letter with no character after it repeats the text's terminating NUL, which
// std::string keeps readable at index size().
std::string VELKCore::JuNKrunch(std::string s) {
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        int c = (signed char)s[i];
        if (c < 'A' || c > 'z') continue;
        i++;
        out.append(c <= 'Z' ? c - 64 : c - 70, s[i]);
    }
    return out;
}

// ---- Checksum ----

// Unsigned arithmetic, which wraps where the sums outgrow 32 bits.
int VELKCore::Checksum(std::string s, int key) {
    unsigned sum = 0;
    for (unsigned i = 0; i < s.size(); i++) {
        unsigned w = (unsigned)key * (i + 1) + (i + 73) / 7 + i + 1;
        sum = (w * (unsigned)(int)(signed char)s[i] + sum) % 3717;
    }
    return (int)sum;
}

int VELKCore::Checksum(std::string s) { return Checksum(s, GameNum); }
