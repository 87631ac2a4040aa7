// The seeded random generator: a small integer mixer over a fixed table of 256 noise characters.
// The same seed gives the same sequence in any build. tRnd mixes the table with the clock and a
// counter of its own and never touches the seeded state.
#include <climits>
#include <cmath>
#include "core/VELKCore.h"
#include "core/CoreState.h"

int jRand_Seed = 0, jRand_Bit = 0, jRand_Plus = 0, jRand_Count = 0, jRand_Out = 0, jRand_tSeed = 0;

const char jRand_Txt[257] = {
    52, 103, 78, 53, 71, 78, 71, 85, 72, 79, 60, 48, 100, 86, 87, 78,
    94, 108, 94, 56, 51, 107, 52, 107, 58, 50, 68, 101, 81, 83, 86, 109,
    53, 74, 49, 61, 48, 72, 88, 65, 84, 105, 91, 88, 75, 96, 82, 89,
    76, 81, 111, 70, 98, 94, 79, 106, 111, 111, 77, 55, 73, 91, 59, 69,
    62, 61, 81, 110, 85, 76, 61, 109, 71, 86, 72, 106, 90, 78, 49, 99,
    68, 95, 65, 103, 89, 67, 93, 104, 61, 66, 90, 77, 99, 110, 73, 82,
    97, 63, 85, 50, 84, 51, 65, 93, 99, 77, 71, 69, 110, 48, 86, 102,
    53, 66, 62, 56, 95, 85, 100, 108, 91, 69, 84, 100, 62, 56, 89, 75,
    68, 103, 91, 57, 82, 87, 77, 64, 108, 94, 50, 58, 105, 66, 70, 81,
    58, 60, 107, 55, 59, 74, 83, 97, 107, 108, 64, 64, 109, 59, 112, 95,
    80, 53, 89, 97, 80, 104, 73, 82, 68, 83, 98, 58, 48, 52, 102, 88,
    72, 105, 104, 100, 106, 67, 63, 75, 102, 52, 98, 69, 67, 76, 51, 70,
    64, 66, 55, 95, 110, 73, 90, 63, 96, 76, 60, 74, 103, 80, 88, 111,
    90, 97, 51, 87, 80, 79, 49, 96, 83, 67, 96, 75, 62, 50, 54, 81,
    57, 103, 101, 99, 106, 57, 70, 103, 93, 101, 59, 60, 54, 54, 65, 84,
    56, 74, 55, 109, 105, 93, 101, 49, 87, 104, 63, 98, 102, 54, 79, 57, 0};

// A table read. Indexes stay in 0..255 for every sequence the game draws; an index driven out of
// range by a negative seed or a wrapped sum is folded back into the table instead of read past it.
static inline int T(int i) { return jRand_Txt[i & 255]; }

// Raw outputs lie in 0..RawSpan - 1; a draw is the raw output's share of RawSpan.
constexpr int RawSpan = 1310725;

// Two's-complement wrap-around for the sums of the mixer.
static inline int Wrap(long long v) { return (int)(unsigned int)(unsigned long long)v; }

void VELKCore::SeedRnd() { SeedRnd(Mills()); }

void VELKCore::SeedRnd(int n) {
    jRand_Seed = n;
    jRand_Bit = n % 256;
    jRand_Plus = n / 256 + GameNum;
    jRand_Count = 0;
    jRand_Out = 0;
}

// The raw output as a share of RawSpan, spread over lo..hi. The span is taken in double
// precision from the two bounds, so wide ranges keep the half units a float difference loses.
static float Scale(float lo, float hi, int out) {
    float r = (float)((double)out / RawSpan);
    return (float)(((double)hi - (double)lo) * (double)r + (double)lo);
}

// A draw's floor as an int. Bounds beyond the int range, or not a number, would make the
// conversion undefined: such draws end at the nearer end of the range, NaN at 0.
static int Floor(float v) {
    double f = std::floor((double)v);
    if (std::isnan(f)) return 0;
    if (f < -2147483648.0) return INT_MIN;
    if (f > 2147483647.0) return INT_MAX;
    return (int)f;
}

float VELKCore::Rnd(float lo, float hi) {
    jRand_Count = Wrap((long long)jRand_Count + 7);
    if (jRand_Count < 0) jRand_Count = 0;
    jRand_Bit = Wrap((long long)jRand_Bit + jRand_Plus) % 256;
    jRand_Plus = Wrap((long long)T(jRand_Bit) + jRand_Count + jRand_Plus) % 13817278;
    jRand_Bit = Wrap((long long)jRand_Bit + jRand_Plus) % 256;
    jRand_Plus = Wrap((long long)T(jRand_Bit) + jRand_Plus + jRand_Seed) % 15215178;
    jRand_Bit = Wrap((long long)jRand_Bit + jRand_Plus + jRand_Count) % 256;
    jRand_Out = T(jRand_Bit) + T(jRand_Count % 256);
    jRand_Out = Wrap((long long)jRand_Out * 16 + jRand_Bit + jRand_Count) % 371716;
    jRand_Out = Wrap((long long)jRand_Out * 1024 + jRand_Plus) % RawSpan;
    // A seed near the top of the int range (the clock after some 24 days) or below 0 wraps the
    // accumulator negative, and the remainder with it: fold it back into 0..1310724, so every
    // draw stays in its range. Sequences whose output never goes negative are not touched.
    if (jRand_Out < 0) jRand_Out += RawSpan;
    return Scale(lo, hi, jRand_Out);
}

float VELKCore::Rnd(float n) { return Rnd(0, n); }

int VELKCore::Rand(float lo, float hi) {
    float h = (float)((double)hi + 0.9999);
    return Floor(Rnd(lo, h));
}

int VELKCore::Rand(float n) { return Rand(0, n); }

float VELKCore::tRnd(float lo, float hi) {
    // Unsigned arithmetic: the clock and the counter grow for the whole run, and the sums wrap
    // instead of overflowing; every table index is folded into 0..255.
    unsigned int s = (unsigned int)jRand_tSeed + 1u;
    jRand_tSeed = (int)s;
    unsigned int c = (unsigned int)Mills();
    unsigned int plus = (unsigned int)jRand_Plus;
    unsigned int b = (c + (unsigned int)Mills() + 37171u + 2u * plus) % 256u;
    unsigned int p = ((unsigned int)T((int)b) + c + plus) % 13817278u;
    b = (b + p) % 256u;
    p = ((unsigned int)T((int)b) + p + s) % 15215178u;
    b = (b + p + c) % 256u;
    unsigned int o = (((unsigned int)T((int)b) + s + (unsigned int)T((int)(c % 256u))) * 16u + b + c) % 371716u;
    o = (o * 1024u + p + 7u * s) % (unsigned int)RawSpan;
    return Scale(lo, hi, (int)o);
}

float VELKCore::tRnd(float n) { return tRnd(0, n); }

int VELKCore::tRand(float lo, float hi) { return Floor(tRnd(lo, (float)((double)hi + 0.9999))); }

int VELKCore::tRand(float n) { return Floor(tRnd(0, (float)((double)n + 0.9999))); }
