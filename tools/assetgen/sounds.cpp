// The game's sound effects, synthesised: 01 flap, 02 switch pressed, 03 level exit, 04 death,
// 05 friend collected, 06 friend knocked off, 95 jingle, 98 confirm or back, 99 cursor move.
// Each is a short 16-bit mono WAV at 44.1 kHz that starts and ends at silence; the busiest
// sounds (flap, cursor) are the quietest.
#include <cmath>
#include <cstdio>

#include "AssetGen.h"
#include "Synth.h"

namespace {

using Samples = std::vector<float>;

Samples Buf(float seconds) { return Samples(static_cast<size_t>(seconds * kRate)); }

// Sets the level and makes sure the sound leaves and returns to silence without a click.
void Finish(Samples& s, float peak) {
    Normalise(s, peak);
    const size_t fade = kRate / 200;
    for (size_t i = 0; i < fade && i < s.size(); i++) s[s.size() - 1 - i] *= i / float(fade);
    s[0] = 0;
}

// Adds a tone gliding from f0 to f1 Hz (exponentially) starting at `at` seconds, shaped by
// Env with the given attack, decay and length.
void Tone(Samples& s, float at, float len, float f0, float f1, Wave w, float gain, float attack, float decay,
          float vibrato = 0) {
    double phase = 0;
    // Bright waveforms are softened above their eighth harmonic, which keeps them clean.
    LowPass soft(f0 * 8);
    size_t start = static_cast<size_t>(at * kRate), n = static_cast<size_t>(len * kRate);
    for (size_t i = 0; i < n && start + i < s.size(); i++) {
        float t = i / float(kRate);
        float f = f0 * std::pow(f1 / f0, t / len) * (1 + vibrato * std::sin(2 * kPi * 7 * t));
        phase += f / kRate;
        float v = Osc(w, phase);
        if (w != WaveSine) soft.SetHz(f * 8), v = soft.Step(v);
        s[start + i] += gain * Env(t, attack, decay, len, 0.01f) * v;
    }
}

// A bell: a few inharmonic partials decaying at different speeds.
void Bell(Samples& s, float at, float hz, float gain, float decay) {
    const float ratio[4] = {1.0f, 2.0f, 3.01f, 4.2f}, level[4] = {1.0f, 0.45f, 0.2f, 0.1f};
    for (int k = 0; k < 4; k++) Tone(s, at, decay * 5, hz * ratio[k], hz * ratio[k], WaveSine, gain * level[k], 0.003f, decay / (1 + k));
}

// Filtered noise with an envelope, its filter sweeping from hz0 to hz1.
void Hiss(Samples& s, float at, float len, float hz0, float hz1, float gain, float attack, float decay, uint32_t seed) {
    Noise1 noise(seed);
    LowPass lp(hz0), hp(hz0 * 0.3f);
    size_t start = static_cast<size_t>(at * kRate), n = static_cast<size_t>(len * kRate);
    for (size_t i = 0; i < n && start + i < s.size(); i++) {
        float t = i / float(kRate), hz = hz0 + (hz1 - hz0) * t / len;
        lp.SetHz(hz), hp.SetHz(hz * 0.3f);
        float v = lp.Step(noise.Next());
        v -= hp.Step(v);
        s[start + i] += gain * Env(t, attack, decay, len, 0.01f) * v;
    }
}

Samples Flap() {
    Samples s = Buf(0.16f);
    Hiss(s, 0, 0.15f, 2200, 900, 1.6f, 0.008f, 0.045f, 11);
    Tone(s, 0.004f, 0.08f, 320, 620, WaveTriangle, 0.35f, 0.004f, 0.03f);
    Finish(s, 0.30f);
    return s;
}

Samples Switch() {
    Samples s = Buf(0.6f);
    Bell(s, 0, NoteHz(84), 0.5f, 0.10f);
    Bell(s, 0.07f, NoteHz(91), 0.5f, 0.12f);
    Tone(s, 0, 0.02f, 3000, 1500, WaveSine, 0.2f, 0.001f, 0.005f);
    Finish(s, 0.50f);
    return s;
}

Samples Exit() {
    Samples s = Buf(1.0f);
    const int notes[6] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; i++) {
        Tone(s, 0.065f * i, 0.28f, NoteHz(notes[i]), NoteHz(notes[i]), WavePulse, 0.22f, 0.004f, 0.09f);
        Tone(s, 0.065f * i, 0.28f, NoteHz(notes[i]) * 1.003f, NoteHz(notes[i]) * 1.003f, WaveTriangle, 0.25f, 0.004f, 0.12f);
    }
    Hiss(s, 0.3f, 0.7f, 6000, 9000, 0.5f, 0.05f, 0.18f, 31);
    Bell(s, 0.39f, NoteHz(96), 0.25f, 0.14f);
    Finish(s, 0.45f);
    return s;
}

Samples Death() {
    Samples s = Buf(0.85f);
    // A squawk falling in pitch, rough with vibrato, over a soft thump.
    Samples squawk = Buf(0.85f);
    Tone(squawk, 0, 0.7f, 760, 140, WaveSaw, 0.6f, 0.01f, 0.35f, 0.06f);
    Tone(squawk, 0, 0.7f, 1140, 210, WaveSquare, 0.18f, 0.01f, 0.2f, 0.06f);
    LowPass lp(2400);
    for (size_t i = 0; i < s.size(); i++) s[i] += lp.Step(squawk[i]);
    Tone(s, 0, 0.25f, 160, 45, WaveSine, 0.8f, 0.003f, 0.08f);
    Hiss(s, 0, 0.2f, 3000, 500, 0.9f, 0.002f, 0.05f, 41);
    Finish(s, 0.50f);
    return s;
}

Samples FriendCollected() {
    Samples s = Buf(0.34f);
    Tone(s, 0.00f, 0.06f, 1700, 2700, WaveSine, 0.5f, 0.004f, 0.03f);
    Tone(s, 0.09f, 0.07f, 1900, 3000, WaveSine, 0.5f, 0.004f, 0.035f);
    Bell(s, 0.02f, NoteHz(88), 0.25f, 0.05f);
    Finish(s, 0.40f);
    return s;
}

Samples FriendLost() {
    Samples s = Buf(0.65f);
    Tone(s, 0, 0.6f, 980, 280, WaveTriangle, 0.6f, 0.01f, 0.3f, 0.04f);
    Tone(s, 0, 0.6f, 1470, 420, WaveSine, 0.15f, 0.01f, 0.2f, 0.04f);
    Finish(s, 0.40f);
    return s;
}

Samples Jingle() {
    Samples s = Buf(2.4f);
    // A rising call and a bright chord: G C E G, then C major.
    const struct {
        float at;
        int note;
    } melody[] = {{0.0f, 67}, {0.12f, 72}, {0.24f, 76}, {0.36f, 79}, {0.56f, 76}, {0.68f, 84}};
    for (auto& m : melody) {
        Tone(s, m.at, 0.4f, NoteHz(m.note), NoteHz(m.note), WavePulse, 0.18f, 0.005f, 0.14f);
        Bell(s, m.at, NoteHz(m.note), 0.22f, 0.1f);
    }
    const int chord[4] = {60, 64, 67, 72};
    for (int n : chord) Tone(s, 0.8f, 1.55f, NoteHz(n), NoteHz(n), WaveTriangle, 0.16f, 0.02f, 0.45f, 0.004f);
    Bell(s, 0.8f, NoteHz(96), 0.2f, 0.2f);
    Finish(s, 0.50f);
    return s;
}

Samples Confirm() {
    Samples s = Buf(0.14f);
    Tone(s, 0.0f, 0.06f, NoteHz(76), NoteHz(76), WaveTriangle, 0.5f, 0.003f, 0.04f);
    Tone(s, 0.05f, 0.08f, NoteHz(83), NoteHz(83), WaveTriangle, 0.5f, 0.003f, 0.04f);
    Finish(s, 0.40f);
    return s;
}

Samples Cursor() {
    Samples s = Buf(0.06f);
    Tone(s, 0, 0.05f, 1250, 1150, WaveSine, 0.6f, 0.002f, 0.012f);
    Hiss(s, 0, 0.02f, 7000, 5000, 0.15f, 0.001f, 0.004f, 51);
    Finish(s, 0.28f);
    return s;
}

}  // namespace

bool WriteSounds(const std::string& dir) {
    const struct {
        int number;
        Samples (*make)();
    } effects[] = {{1, Flap},    {2, Switch},          {3, Exit},    {4, Death},   {5, FriendCollected},
                   {6, FriendLost}, {95, Jingle},      {98, Confirm}, {99, Cursor}};
    for (auto& e : effects) {
        char name[32];
        std::snprintf(name, sizeof name, "/%02i.wav", e.number);
        if (!WriteWav(dir + name, e.make(), 1, kRate)) return false;
    }
    return true;
}
