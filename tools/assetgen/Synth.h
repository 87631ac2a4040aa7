// Small synthesis kit shared by the sound effects and the music: oscillators, envelopes, a
// seeded noise source, one-pole filters and a 16-bit PCM WAV writer. No state but what the
// caller holds, so every run makes the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

const int kRate = 44100;
const float kPi = 3.14159265358979f;

enum Wave { WaveSine, WaveTriangle, WaveSquare, WaveSaw, WavePulse };

// One cycle of a waveform at phase p (in cycles, any value).
float Osc(Wave w, double p);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midi);

// A linear congruential noise source, -1..1, the same sequence for the same seed.
class Noise1 {
public:
    explicit Noise1(uint32_t seed) : state(seed) {}
    float Next();

private:
    uint32_t state;
};

// One-pole low-pass: y += k (x - y), k from a cutoff in Hz.
class LowPass {
public:
    explicit LowPass(float hz);
    void SetHz(float hz);
    float Step(float x);

private:
    float k, y = 0;
};

// Attack, hold at full, then exponential decay with time constant `decay` seconds; zero before
// 0 and faded to zero over the last `release` seconds before `end`.
float Env(float t, float attack, float decay, float end, float release);

// Scales the samples so that the loudest one reaches `peak`.
void Normalise(std::vector<float>& s, float peak);

// Writes 16-bit PCM, interleaved when channels is 2; false when the file could not be written.
bool WriteWav(const std::string& path, const std::vector<float>& s, int channels, int rate);
