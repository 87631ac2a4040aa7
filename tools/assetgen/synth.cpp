// The synthesis kit: waveforms, note frequencies, seeded noise, filters, envelopes, level
// normalising and the WAV writer (RIFF, a 16-byte PCM format chunk, then the data chunk).
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

float Osc(Wave w, double p) {
    double f = p - std::floor(p);
    switch (w) {
    case WaveSine: return static_cast<float>(std::sin(2 * 3.14159265358979 * f));
    case WaveTriangle: return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
    case WaveSquare: return f < 0.5 ? 0.7f : -0.7f;
    case WaveSaw: return static_cast<float>(2 * f - 1) * 0.7f;
    case WavePulse: return f < 0.25 ? 0.7f : -0.3f;
    }
    return 0;
}

float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

float Noise1::Next() {
    state = state * 1664525u + 1013904223u;
    return ((state >> 8) & 0xffff) / 32768.0f - 1.0f;
}

LowPass::LowPass(float hz) { SetHz(hz); }

void LowPass::SetHz(float hz) { k = 1.0f - std::exp(-2 * kPi * std::min(hz, kRate * 0.45f) / kRate); }

float LowPass::Step(float x) {
    y += k * (x - y);
    return y;
}

float Env(float t, float attack, float decay, float end, float release) {
    if (t < 0 || t >= end) return 0;
    float a = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    if (t > end - release) a *= (end - t) / release;
    return a;
}

void Normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (float& v : s) v *= peak / m;
}

static void Put32(FILE* f, uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    fwrite(b, 1, 4, f);
}

static void Put16(FILE* f, uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    fwrite(b, 1, 2, f);
}

bool WriteWav(const std::string& path, const std::vector<float>& s, int channels, int rate) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    fwrite("RIFF", 1, 4, f);
    Put32(f, 36 + bytes);
    fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, static_cast<uint16_t>(channels));
    Put32(f, static_cast<uint32_t>(rate));
    Put32(f, static_cast<uint32_t>(rate * channels * 2));
    Put16(f, static_cast<uint16_t>(channels * 2));
    Put16(f, 16);
    fwrite("data", 1, 4, f);
    Put32(f, bytes);
    for (float v : s) Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}
