// The play music "pages.ogg": 16 bars at 120 beats a minute (32 seconds) in C major, with
// bass, soft chords, a chiptune lead with echo, a bell arpeggio in the second half and light
// drums, encoded as Ogg Vorbis. Every note and echo is written around a ring the length of the
// loop, so whatever rings past the end sounds again at the start: the loop has no seam.
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>

#include "AssetGen.h"
#include "Synth.h"

namespace {

const int kBeat = kRate / 2;  // 120 beats a minute
const int kBars = 16;
const int kLength = kBars * 4 * kBeat;
const int kEighth = kBeat / 2;

// The ring the piece is mixed in: left and right, plus the lead's echo send.
struct Ring {
    std::vector<float> left = std::vector<float>(kLength), right = std::vector<float>(kLength),
                       send = std::vector<float>(kLength);
    void Add(long at, float v, float pan) {
        size_t i = static_cast<size_t>(((at % kLength) + kLength) % kLength);
        left[i] += v * std::cos((pan + 1) * kPi / 4);
        right[i] += v * std::sin((pan + 1) * kPi / 4);
    }
};

// Chords of the 16 bars: root of the bass, then the three notes of the chord.
struct Chord {
    int bass, a, b, c;
};
const Chord kC = {48, 60, 64, 67}, kG = {43, 59, 62, 67}, kAm = {45, 57, 60, 64}, kF = {41, 57, 60, 65},
            kDm = {50, 57, 62, 65};
const Chord kChords[kBars] = {kC, kG, kAm, kF, kC, kG, kF, kG, kAm, kF, kC, kG, kAm, kF, kDm, kG};

// The lead, per bar: notes of (start in eighths, length in eighths, MIDI note); 0 ends a bar.
struct Note {
    int at, len, midi;
};
const Note kMelody[kBars][8] = {
    {{0, 2, 76}, {2, 2, 79}, {4, 3, 84}, {7, 1, 83}},
    {{0, 2, 83}, {2, 2, 79}, {4, 4, 74}},
    {{0, 2, 84}, {2, 2, 81}, {4, 3, 76}, {7, 1, 79}},
    {{0, 3, 81}, {3, 1, 79}, {4, 2, 77}, {6, 2, 76}},
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 2, 88}, {6, 2, 86}},
    {{0, 3, 86}, {3, 1, 83}, {4, 4, 79}},
    {{0, 2, 84}, {2, 2, 81}, {4, 2, 77}, {6, 2, 81}},
    {{0, 3, 79}, {3, 1, 81}, {4, 2, 83}, {6, 2, 86}},
    {{0, 3, 88}, {3, 1, 86}, {4, 2, 84}, {6, 2, 83}},
    {{0, 3, 84}, {3, 1, 81}, {4, 4, 77}},
    {{0, 2, 79}, {2, 2, 84}, {4, 2, 88}, {6, 2, 91}},
    {{0, 2, 89}, {2, 2, 86}, {4, 4, 83}},
    {{0, 2, 81}, {2, 2, 84}, {4, 3, 88}, {7, 1, 86}},
    {{0, 2, 84}, {2, 2, 81}, {4, 2, 77}, {6, 2, 81}},
    {{0, 3, 86}, {3, 1, 84}, {4, 2, 81}, {6, 2, 77}},
    {{0, 2, 79}, {2, 2, 83}, {4, 2, 86}, {6, 2, 83}},
};

// A voice: a waveform at a pitch with an envelope, written into the ring (and the echo send).
void Voice(Ring& m, long at, float seconds, float hz, Wave w, float gain, float pan, float attack, float decay,
           float cutoff, float vibrato, float send) {
    LowPass lp(cutoff);
    long n = static_cast<long>((seconds + 0.05f) * kRate);
    double phase = 0;
    for (long i = 0; i < n; i++) {
        float t = i / float(kRate);
        float vib = t > 0.15f ? vibrato * std::sin(2 * kPi * 5.5f * t) : 0;
        phase += hz * (1 + vib) / kRate;
        float v = gain * Env(t, attack, decay, seconds + 0.05f, 0.06f) * lp.Step(Osc(w, phase));
        m.Add(at + i, v, pan);
        if (send > 0) m.send[static_cast<size_t>((at + i) % kLength)] += v * send;
    }
}

void Bass(Ring& m) {
    // An eighth-note walk: root, root, fifth, octave, with a lift at the end of each bar.
    const int steps[8] = {0, 0, 12, 0, 7, 0, 12, 7};
    for (int bar = 0; bar < kBars; bar++)
        for (int e = 0; e < 8; e++) {
            float hz = NoteHz(kChords[bar].bass + steps[e]);
            long at = (bar * 8L + e) * kEighth;
            Voice(m, at, 0.2f, hz, WaveTriangle, 0.19f, 0, 0.004f, 0.18f, 900, 0, 0);
            Voice(m, at, 0.2f, hz * 0.5f, WaveSine, 0.12f, 0, 0.004f, 0.2f, 400, 0, 0);
        }
}

void Chords(Ring& m) {
    // Soft held chords under the lead, with bright stabs on the off-beats of beats 2 and 4.
    for (int bar = 0; bar < kBars; bar++) {
        const Chord& c = kChords[bar];
        const int notes[3] = {c.a, c.b, c.c};
        for (int k = 0; k < 3; k++) {
            float hz = NoteHz(notes[k]);
            Voice(m, bar * 4L * kBeat, 1.9f, hz, WaveSaw, 0.06f, -0.3f + 0.3f * k, 0.12f, 1.6f, 1100, 0.003f, 0);
            Voice(m, bar * 4L * kBeat, 1.9f, hz * 1.006f, WaveTriangle, 0.07f, 0.3f - 0.3f * k, 0.12f, 1.6f, 1600, 0, 0);
            for (int s = 0; s < 2; s++)
                Voice(m, bar * 4L * kBeat + (3 + 4 * s) * kEighth, 0.15f, hz * 2, WaveSine, 0.08f, 0.4f, 0.003f, 0.07f,
                      5000, 0, 0.3f);
        }
    }
}

void Lead(Ring& m) {
    for (int bar = 0; bar < kBars; bar++)
        for (const Note& n : kMelody[bar]) {
            if (n.len == 0) break;
            float len = n.len * kEighth / float(kRate) - 0.02f;
            long at = (bar * 8L + n.at) * kEighth;
            Voice(m, at, len, NoteHz(n.midi), WavePulse, 0.18f, -0.1f, 0.01f, 1.2f, 3200, 0.006f, 0.5f);
            Voice(m, at, len, NoteHz(n.midi), WaveTriangle, 0.17f, -0.1f, 0.01f, 1.2f, 5000, 0.006f, 0.5f);
        }
}

void Arpeggio(Ring& m) {
    // Bells running up the chord in sixteenths through the second half.
    for (int bar = 8; bar < kBars; bar++) {
        const Chord& c = kChords[bar];
        const int notes[4] = {c.a + 12, c.b + 12, c.c + 12, c.b + 12};
        for (int s = 0; s < 16; s++)
            Voice(m, bar * 4L * kBeat + s * kBeat / 4, 0.12f, NoteHz(notes[s % 4]), WaveSine, 0.075f, 0.55f, 0.002f,
                  0.06f, 8000, 0, 0.2f);
    }
}

void Drums(Ring& m) {
    Noise1 noise(97);
    for (int bar = 0; bar < kBars; bar++)
        for (int beat = 0; beat < 4; beat++) {
            long at = (bar * 4L + beat) * kBeat;
            if (beat % 2 == 0) {
                // Kick: a sine thump falling in pitch.
                double phase = 0;
                for (long i = 0; i < kRate / 4; i++) {
                    float t = i / float(kRate);
                    phase += (45 + 90 * std::exp(-t / 0.03f)) / kRate;
                    m.Add(at + i, 0.42f * Env(t, 0.002f, 0.07f, 0.25f, 0.05f) * Osc(WaveSine, phase), 0);
                }
            } else {
                // Snare: a short body tone and a band of noise, kept soft.
                LowPass lp(5000), hp(1200);
                for (long i = 0; i < kRate / 5; i++) {
                    float t = i / float(kRate), v = lp.Step(noise.Next());
                    v -= hp.Step(v);
                    float body = 0.12f * Env(t, 0.002f, 0.03f, 0.2f, 0.04f) * Osc(WaveSine, 190.0 * t);
                    m.Add(at + i, 0.22f * Env(t, 0.002f, 0.06f, 0.2f, 0.04f) * v + body, 0.1f);
                }
            }
            // Hats on every eighth, the off-beat ones softer; a little roll ends the last bar.
            int hats = bar == kBars - 1 && beat == 3 ? 4 : 2;
            for (int h = 0; h < hats; h++) {
                LowPass hp(7000);
                float gain = h % 2 ? 0.045f : 0.07f;
                for (long i = 0; i < kRate / 25; i++) {
                    float t = i / float(kRate), v = noise.Next();
                    v -= hp.Step(v);
                    m.Add(at + h * kBeat / hats + i, gain * Env(t, 0.001f, 0.012f, 0.04f, 0.01f) * v, 0.35f);
                }
            }
        }
}

// The lead's echo: a dotted eighth later, fed back, panned right. It runs twice round the ring
// so that the echoes crossing the end are there at the start as well.
void Echo(Ring& m) {
    const long delay = kEighth * 3 / 2;
    std::vector<float> wet(kLength);
    for (int pass = 0; pass < 2; pass++)
        for (long i = 0; i < kLength; i++) {
            long j = (i - delay + kLength) % kLength;
            wet[i] = m.send[i] * 0.5f + wet[j] * 0.4f;
        }
    for (long i = 0; i < kLength; i++) m.Add(i, wet[i] * 0.6f, 0.5f);
}

bool Encode(const Ring& m, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kRate, 0.3f) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Pages");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed stream serial keeps the file the same from build to build.
    ogg_stream_init(&os, 0x5a1b2c3d);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    bool ok = true;
    auto write = [&](const ogg_page& p) {
        ok = ok && std::fwrite(p.header, 1, p.header_len, f) == static_cast<size_t>(p.header_len) &&
             std::fwrite(p.body, 1, p.body_len, f) == static_cast<size_t>(p.body_len);
    };
    while (ogg_stream_flush(&os, &page)) write(page);
    long pos = 0;
    bool eos = false;
    while (!eos) {
        long n = kLength - pos < 1024 ? kLength - pos : 1024;
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (long i = 0; i < n; i++) buf[0][i] = m.left[pos + i], buf[1][i] = m.right[pos + i];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    write(page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool WriteMusic(const std::string& path) {
    Ring m;
    Bass(m);
    Chords(m);
    Lead(m);
    Arpeggio(m);
    Drums(m);
    Echo(m);
    // Level the whole piece to leave headroom for the encoder.
    float peak = 0;
    for (long i = 0; i < kLength; i++) peak = std::fmax(peak, std::fmax(std::fabs(m.left[i]), std::fabs(m.right[i])));
    if (peak > 0)
        for (long i = 0; i < kLength; i++) m.left[i] *= 0.7f / peak, m.right[i] *= 0.7f / peak;
    return Encode(m, path);
}
