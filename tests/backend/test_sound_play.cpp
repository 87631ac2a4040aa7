// Playing effects: the rotation over the 31 effect sources and the clamps of pitch, gain, pan and
// the loop flag, read back from OpenAL's sources.
#include <gtest/gtest.h>
#include "BackendSupport.h"
#include "SoundFixtures.h"

using namespace sfx;

class SoundPlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        StartBackendOnce();
        Write("long.wav", Wav(1, 22050, 16, Tone(16, 1, 22050, 440, 22050, 0.5)));
        Write("short.wav", Wav(1, 22050, 8, Tone(8, 1, 2205, 880, 22050, 0.5)));
        ASys.GetWAV(1, "long.wav");
        ASys.GetWAV(2, "short.wav");
    }
    void SetUp() override { ASSERT_NE(ALctx, nullptr); }
};

TEST_F(SoundPlay, EffectsRotateOverSourcesOneToThirtyThenZero) {
    ALChannel = 0;
    // The first effect loops on source 1, so the 32nd effect has something to cut.
    ASys.PlayWAV(1, 1, 1, 0, 1);
    EXPECT_EQ(ALChannel, 1);
    // Effects 2..32 take sources 2..30, then 0, then 1 again.
    const int sources[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                           18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 0,  1};
    static_assert(sizeof sources / sizeof sources[0] == 31, "effects 2..32");
    for (int k = 2; k <= 32; k++) {
        ASys.PlayWAV(2, 1, 1, 0, 0);
        int expected = sources[k - 2];
        ASSERT_EQ(ALChannel, expected) << "effect " << k;
        EXPECT_EQ(ALsourcebuffer[expected], 2);
        EXPECT_EQ(SourceValue(ALsource[expected], AL_BUFFER), (ALint)ALbuffer[2]);
    }
    EXPECT_EQ(SourceValue(ALsource[1], AL_LOOPING), AL_FALSE);
    EXPECT_EQ(ALsourcebuffer[MusicSource], -1);
}

TEST_F(SoundPlay, PitchGainPanAndLoopAreClamped) {
    struct Case {
        float pitch, volume, pan;
        int loop;
        float wantPitch, wantGain, wantX;
        ALint wantLoop;
    } cases[] = {
        {0.1f, 1.5f, -3.0f, 2, 0.25f, 1.0f, 1.0f, AL_FALSE},
        {20.0f, -1.0f, 3.0f, 1, 16.0f, 0.0f, -1.0f, AL_TRUE},
        {1.0f, 0.5f, 0.25f, 0, 1.0f, 0.5f, -0.25f, AL_FALSE},
        {0.25f, 0.0f, -1.0f, -1, 0.25f, 0.0f, 1.0f, AL_FALSE},
        {16.0f, 1.0f, 1.0f, 1, 16.0f, 1.0f, -1.0f, AL_TRUE},
        {NAN, NAN, NAN, 0, 0.25f, 0.0f, 1.0f, AL_FALSE},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pitch << " " << c.volume << " " << c.pan << " " << c.loop);
        ASys.PlayWAV(1, c.pitch, c.volume, c.pan, c.loop);
        ALuint s = ALsource[ALChannel];
        float pitch = -1, gain = -1, x = -9, y = -9, z = -9;
        alGetSourcef(s, AL_PITCH, &pitch);
        alGetSourcef(s, AL_GAIN, &gain);
        alGetSource3f(s, AL_POSITION, &x, &y, &z);
        EXPECT_FLOAT_EQ(pitch, c.wantPitch);
        EXPECT_FLOAT_EQ(gain, c.wantGain);
        EXPECT_FLOAT_EQ(x, c.wantX);
        EXPECT_EQ(y, 0.0f);
        EXPECT_EQ(z, 0.0f);
        EXPECT_EQ(SourceValue(s, AL_LOOPING), c.wantLoop);
        EXPECT_EQ(SourceValue(s, AL_SOURCE_STATE), AL_PLAYING);
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
    }
}

TEST_F(SoundPlay, SlotsNeverLoadedPlayNothing) {
    int channel = ALChannel;
    ASys.PlayWAV(50, 1, 1, 0, 0);
    EXPECT_EQ(ALChannel, channel);
}

TEST_F(SoundPlay, ListenerHearsPositiveXOnTheLeft) {
    float x, y, z, at[6];
    alGetListener3f(AL_POSITION, &x, &y, &z);
    alGetListenerfv(AL_ORIENTATION, at);
    EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({0, 0, 1}));
    EXPECT_EQ(std::vector<float>(at, at + 6), std::vector<float>({0, 0, 1, 0, 1, 0}));
}
