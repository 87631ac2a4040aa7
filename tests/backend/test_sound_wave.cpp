// What is actually heard: OpenAL Soft's wave driver writes the mixed output to a file, which the
// test reads back. One effect and one looping Ogg Vorbis stream must sound at their frequency and
// level, one after the other, and silence must follow the music's stop. The driver is chosen when
// the device opens, so this program sets it up before the game starts.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <unistd.h>
#include "BackendSupport.h"
#include "SoundFixtures.h"
#include "OggTone.h"

using namespace sfx;

static const int Rate = 44100;
static const int Window = 441;   // 10 ms

// Float samples of the wave driver's mono WAVE_FORMAT_EXTENSIBLE file.
static std::vector<float> ReadOutput(const std::string& path) {
    std::vector<float> out;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return out;
    char riff[12];
    if (fread(riff, 1, 12, f) != 12) {
        fclose(f);
        return out;
    }
    int formatTag = 0, channels = 0, bits = 0;
    char tag[4];
    unsigned char size[4];
    while (fread(tag, 1, 4, f) == 4 && fread(size, 1, 4, f) == 4) {
        long n = size[0] | size[1] << 8 | size[2] << 16 | (long)size[3] << 24;
        if (memcmp(tag, "fmt ", 4) == 0) {
            unsigned char fmt[40] = {0};
            if (fread(fmt, 1, n < 40 ? n : 40, f) != (size_t)(n < 40 ? n : 40)) break;
            if (n > 40) fseek(f, n - 40, SEEK_CUR);
            formatTag = fmt[0] | fmt[1] << 8;
            channels = fmt[2] | fmt[3] << 8;
            bits = fmt[14] | fmt[15] << 8;
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in its sub-format GUID.
            if (formatTag == 0xFFFE) formatTag = fmt[24] | fmt[25] << 8;
        } else if (memcmp(tag, "data", 4) == 0) {
            // The driver may not have written the size yet: the data runs to the end of the file.
            float v;
            while (fread(&v, 4, 1, f) == 1) out.push_back(v);
            break;
        } else {
            fseek(f, n, SEEK_CUR);
        }
    }
    fclose(f);
    EXPECT_EQ(formatTag, 3);   // IEEE float
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(bits, 32);
    return out;
}

// Amplitude of one frequency in a window (Goertzel), for a sine of that amplitude.
static double Level(const float* s, int n, double freq) {
    double k = 2 * std::cos(2 * M_PI * freq / Rate), a = 0, b = 0;
    for (int i = 0; i < n; i++) {
        double c = s[i] + k * a - b;
        b = a;
        a = c;
    }
    double power = a * a + b * b - k * a * b;
    return 2 * std::sqrt(power > 0 ? power : 0) / n;
}

static double Rms(const float* s, int n) {
    double sum = 0;
    for (int i = 0; i < n; i++) sum += (double)s[i] * s[i];
    return std::sqrt(sum / n);
}

static void Wait(int ms, bool refill) {
    for (int t = 0; t < ms; t += 5) {
        if (refill) ASys.HandleMusicSys();
        usleep(5000);
    }
}

TEST(SoundWave, EffectAndMusicSoundThenStopToSilence) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string out = std::string(cwd) + "/out.wav";
    std::string conf = std::string(cwd) + "/alsoft.conf";
    Write(conf, "[general]\nchannels=mono\nfrequency=44100\n[wave]\nfile=" + out + "\n");
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    StartBackendOnce();
    ASSERT_NE(ALctx, nullptr);

    Write("effect.wav", Wav(1, Rate, 16, Tone(16, 1, Rate / 4, 440, Rate, 0.5)));
    ASSERT_TRUE(WriteOggTone("music.ogg", 1, Rate, Rate / 5, 660, 0.5));
    ASys.GetWAV(3, "effect.wav");
    ASys.MusicVolB = 1.0f;

    ASys.PlayWAV(3, 1, 1, 0, 0);
    Wait(350, false);
    ASys.PlayMusic_Ogg_Sys("music.ogg", 1);
    Wait(500, true);
    ASys.StopMusicSys();
    Wait(300, false);
    ASys.Close();

    std::vector<float> s = ReadOutput(out);
    ASSERT_GT(s.size(), (size_t)Rate);
    int effect = 0, music = 0, lastEffect = -1, firstMusic = -1, lastMusic = -1;
    double effectLevel = 0, musicLevel = 0;
    int windows = (int)s.size() / Window;
    for (int w = 0; w < windows; w++) {
        const float* p = s.data() + w * Window;
        double a = Level(p, Window, 440), b = Level(p, Window, 660);
        if (a > 0.25 && b < 0.05) {
            effect++;
            effectLevel += a;
            lastEffect = w;
        }
        if (b > 0.25 && a < 0.05) {
            music++;
            musicLevel += b;
            if (firstMusic < 0) firstMusic = w;
            lastMusic = w;
        }
    }
    // 250 ms of effect and about 500 ms of music (more than two turns of its 200 ms loop).
    EXPECT_GE(effect, 20);
    EXPECT_LE(effect, 26);
    EXPECT_GE(music, 40);
    EXPECT_LT(lastEffect, firstMusic);
    EXPECT_NEAR(effectLevel / effect, 0.5, 0.05);
    EXPECT_NEAR(musicLevel / music, 0.5, 0.05);
    // After the stop, nothing but silence.
    ASSERT_GT(windows - lastMusic, 20);
    for (int w = lastMusic + 2; w < windows; w++) EXPECT_LT(Rms(s.data() + w * Window, Window), 0.001) << w;
    printf("effect %d windows at %.3f, music %d windows at %.3f, %d windows after the stop\n", effect,
           effectLevel / effect, music, musicLevel / music, windows - lastMusic);
}
