// The generated sounds in the build's data folder: every effect is a PCM WAV the game's reader
// takes (RIFF, the format chunk right after "WAVE", 8 or 16 bits, mono or stereo), short, at a
// sensible level, starting and ending at silence; the music decodes with libvorbisfile, lasts at
// least 30 seconds and runs from its end into its start without a jump.
#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> ReadAll(const std::string& path) {
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    unsigned char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
}

uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
unsigned U16(const std::vector<unsigned char>& b, size_t at) { return b[at] | b[at + 1] << 8; }

struct Wav {
    unsigned channels = 0, rate = 0, bits = 0;
    std::vector<float> samples;  // all channels interleaved, -1..1
    std::string error;
};

// A reader as strict as the game's: fixed header order, PCM only, then the chunks to the end.
Wav ParseWav(const std::vector<unsigned char>& b) {
    Wav w;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ") {
        w.error = "not a RIFF WAVE with the format chunk first";
        return w;
    }
    uint32_t fmtSize = U32(b, 16);
    if (U16(b, 20) != 1) w.error = "not PCM";
    w.channels = U16(b, 22), w.rate = U32(b, 24), w.bits = U16(b, 34);
    size_t at = 20 + fmtSize;
    while (at + 8 <= b.size()) {
        std::string tag(b.begin() + at, b.begin() + at + 4);
        uint32_t size = U32(b, at + 4);
        at += 8;
        if (size > b.size() - at) {
            w.error = "chunk runs past the end of the file";
            return w;
        }
        if (tag == "data") {
            for (size_t i = 0; i + w.bits / 8 <= size; i += w.bits / 8)
                w.samples.push_back(w.bits == 16 ? int16_t(U16(b, at + i)) / 32768.0f : (b[at + i] - 128) / 128.0f);
        }
        at += size;
    }
    return w;
}

TEST(AssetAudio, EffectsArePcmWavsTheGameReads) {
    struct Case {
        int number;
        float maxSeconds;
    };
    const Case cases[] = {{1, 0.3f}, {2, 1.0f}, {3, 1.5f}, {4, 1.5f}, {5, 0.6f},
                          {6, 1.0f}, {95, 3.0f}, {98, 0.3f}, {99, 0.2f}};
    for (const Case& c : cases) {
        char name[64];
        std::snprintf(name, sizeof name, "%s/audio/%02i.wav", VELK_TEST_DATA, c.number);
        SCOPED_TRACE(name);
        Wav w = ParseWav(ReadAll(name));
        ASSERT_EQ(w.error, "");
        EXPECT_TRUE(w.channels == 1 || w.channels == 2);
        EXPECT_TRUE(w.bits == 8 || w.bits == 16);
        EXPECT_GE(w.rate, 22050u);
        ASSERT_FALSE(w.samples.empty());
        float seconds = w.samples.size() / float(w.channels * w.rate);
        EXPECT_GT(seconds, 0.03f);
        EXPECT_LT(seconds, c.maxSeconds);
        float peak = 0;
        for (float v : w.samples) peak = std::fmax(peak, std::fabs(v));
        // Audible, but with headroom: effects overlap on 31 sources.
        EXPECT_GT(peak, 0.2f);
        EXPECT_LT(peak, 0.7f);
        EXPECT_LT(std::fabs(w.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(w.samples.back()), 0.01f);
    }
}

TEST(AssetAudio, MusicDecodesLongAndLoopsWithoutAJump) {
    OggVorbis_File v;
    int error = ov_fopen(VELK_TEST_DATA "/audio/pages.ogg", &v);
    ASSERT_EQ(error, 0) << "libvorbisfile error " << error;
    vorbis_info* info = ov_info(&v, -1);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->rate, 44100);
    std::vector<short> all;
    short block[16384];
    long n;
    int part = 0;
    while ((n = ov_read(&v, (char*)block, sizeof block, 0, 2, 1, &part)) > 0)
        all.insert(all.end(), block, block + n / 2);
    ov_clear(&v);
    size_t frames = all.size() / 2;
    EXPECT_GE(frames, 30u * 44100u);
    ASSERT_GT(frames, 2u);

    // The step from the last frame to the first must look like any step inside the piece.
    double sumSq = 0, level = 0;
    for (size_t i = 1; i < frames; i++)
        for (int ch = 0; ch < 2; ch++) {
            double d = (all[i * 2 + ch] - all[(i - 1) * 2 + ch]) / 32768.0;
            sumSq += d * d;
            level += (all[i * 2 + ch] / 32768.0) * (all[i * 2 + ch] / 32768.0);
        }
    double rmsStep = std::sqrt(sumSq / (2.0 * (frames - 1))), rms = std::sqrt(level / (2.0 * (frames - 1)));
    for (int ch = 0; ch < 2; ch++) {
        double seam = std::fabs((all[ch] - all[(frames - 1) * 2 + ch]) / 32768.0);
        EXPECT_LT(seam, 4 * rmsStep) << "channel " << ch;
    }
    // A sensible level: clearly there, not pushed to the limit.
    EXPECT_GT(rms, 0.05);
    EXPECT_LT(rms, 0.35);
}

}  // namespace
