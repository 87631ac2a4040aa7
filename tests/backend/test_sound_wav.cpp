// The effect loader: RIFF/WAVE files of every accepted and refused kind, the buffer OpenAL ends up
// with, the log lines, and reloading a slot while sources play it.
#include <gtest/gtest.h>
#include "BackendSupport.h"
#include "SoundFixtures.h"

using namespace sfx;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class SoundWav : public testing::Test {
protected:
    static void SetUpTestSuite() { StartBackendOnce(); }
    void SetUp() override { ASSERT_NE(ALctx, nullptr); }

    // Loads the file into the slot and gives the log lines it printed.
    std::vector<std::string> Load(int slot, const std::string& path) {
        CaptureStdout();
        ASys.GetWAV(slot, path.c_str());
        return LogLines(GetCapturedStdout());
    }
};

TEST_F(SoundWav, ReadsEveryKindOfFile) {
    const std::string mono16 = Tone(16, 1, 1000, 440, 44100, 0.5);
    const std::string stereo8 = Tone(8, 2, 500, 440, 22050, 0.5);
    const std::string list = Chunk("LIST", std::string(22, 'x'));
    struct Case {
        const char* name;
        std::string bytes;
        int size, bits, channels, frequency;
        std::vector<std::string> log;
    } cases[] = {
        {"8-bit stereo", Wav(2, 22050, 8, stereo8), 1000, 8, 2, 22050, {"     Load 1000 bytes"}},
        {"16-bit mono", Wav(1, 44100, 16, mono16), 2000, 16, 1, 44100, {"     Load 2000 bytes"}},
        {"LIST before data", Riff(Fmt(1, 44100, 16) + list + Chunk("data", mono16)), 2000, 16, 1, 44100,
         {"     Load 2000 bytes"}},
        {"odd chunk with its pad byte", Riff(Fmt(1, 8000, 8) + Chunk("note", "abc") + Chunk("data", stereo8)),
         1000, 8, 1, 8000, {"     Load 1000 bytes"}},
        {"chunk with a zero tag before data", Riff(Fmt(1, 44100, 16) + Chunk("\0\0\0\0", "pad!") + Chunk("data", mono16)),
         2000, 16, 1, 44100, {"     Load 2000 bytes"}},
        {"18-byte format chunk", Riff(Fmt(1, 11025, 16, 2) + Chunk("data", mono16)), 2000, 16, 1, 11025,
         {"     Load 2000 bytes"}},
        {"the later data chunk wins", Riff(Fmt(1, 44100, 16) + Chunk("data", mono16) + Chunk("data", "abcd")),
         4, 16, 1, 44100, {"     Load 2000 bytes", "     Load 4 bytes"}},
        {"LIST between WAVE and fmt", Riff(list + Fmt(1, 44100, 16) + Chunk("data", mono16)), 0, -1, -1, 0, {}},
        {"24-bit", Wav(1, 44100, 24, std::string(3000, '\1')), 0, -1, -1, 0,
         {"     Load 3000 bytes", "Post Error 40962"}},
        {"data shorter than stated", Riff(Fmt(1, 44100, 16) + Chunk("data", mono16, 4000)), 0, -1, -1, 0, {}},
        {"chunk larger than any file", Riff(Fmt(1, 44100, 16) + Chunk("LIST", "", 0x7fffffff) + Chunk("data", mono16)),
         0, -1, -1, 0, {}},
        {"negative chunk size", Riff(Fmt(1, 44100, 16) + Chunk("LIST", "", 0xfffffff0u) + Chunk("data", mono16)),
         0, -1, -1, 0, {}},
        {"format chunk too short", Riff(Chunk("fmt ", U16(1) + U16(1)) + Chunk("data", mono16)), 0, -1, -1, 0, {}},
        {"not PCM", Riff(Chunk("fmt ", U16(3) + std::string(14, '\0')) + Chunk("data", mono16)), 0, -1, -1, 0, {}},
        {"not RIFF", "RIFX" + U32(100) + "WAVE" + Fmt(1, 44100, 16) + Chunk("data", mono16), 0, -1, -1, 0, {}},
        {"cut inside the header", Wav(1, 44100, 16, mono16).substr(0, 30), 0, -1, -1, 0, {}},
        {"empty file", "", 0, -1, -1, 0, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("fixture.wav", c.bytes);
        EXPECT_EQ(Load(10, "fixture.wav"), c.log);
        ASSERT_EQ(ALbufferActive[10], 1);
        ALuint b = ALbuffer[10];
        EXPECT_EQ(BufferValue(b, AL_SIZE), c.size);
        EXPECT_EQ(BufferValue(b, AL_FREQUENCY), c.frequency);
        if (c.bits > 0) {
            EXPECT_EQ(BufferValue(b, AL_BITS), c.bits);
            EXPECT_EQ(BufferValue(b, AL_CHANNELS), c.channels);
        }
    }
}

TEST_F(SoundWav, MissingFileLeavesAnEmptyActiveSlot) {
    Write("fixture.wav", Wav(1, 44100, 16, Tone(16, 1, 100, 440, 44100, 0.5)));
    Load(11, "fixture.wav");
    EXPECT_EQ(Load(11, "no-such-file.wav"), std::vector<std::string>{"Error Opening Wave"});
    EXPECT_EQ(ALbufferActive[11], 1);
    EXPECT_EQ(BufferValue(ALbuffer[11], AL_SIZE), 0);
}

TEST_F(SoundWav, ReloadFreesTheSourcesThatPlayTheSlot) {
    Write("loop.wav", Wav(1, 44100, 16, Tone(16, 1, 4410, 440, 44100, 0.5)));
    Write("other.wav", Wav(1, 44100, 16, Tone(16, 1, 4410, 660, 44100, 0.5)));
    Load(20, "loop.wav");
    Load(21, "other.wav");
    // From source 4 on, the three effects take sources 5, 6 and 7.
    ALChannel = 4;
    ASys.PlayWAV(20, 1, 1, 0, 1);
    ASys.PlayWAV(21, 1, 1, 0, 1);
    ASys.PlayWAV(20, 1, 1, 0, 1);
    const int first = 5, bystander = 6, second = 7;

    std::vector<std::string> expected = {"Freeing Buffer 5", "Freeing Buffer 7", "     Load 8820 bytes"};
    EXPECT_EQ(Load(20, "loop.wav"), expected);
    for (int s : {first, second}) {
        EXPECT_EQ(SourceValue(ALsource[s], AL_SOURCE_STATE), AL_STOPPED);
        EXPECT_EQ(SourceValue(ALsource[s], AL_BUFFER), 0);
        EXPECT_EQ(ALsourcebuffer[s], -1);
    }
    EXPECT_EQ(SourceValue(ALsource[bystander], AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(SourceValue(ALsource[bystander], AL_BUFFER), (ALint)ALbuffer[21]);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    ASys.PlayWAV(20, 1, 1, 0, 0);
    EXPECT_EQ(SourceValue(ALsource[ALChannel], AL_BUFFER), (ALint)ALbuffer[20]);
}

TEST_F(SoundWav, ReloadingSlotZeroLeavesIdleSourcesAndTheMusicAlone) {
    Write("music.wav", Wav(2, 44100, 16, Tone(16, 2, 44100, 220, 44100, 0.3)));
    Write("zero.wav", Wav(1, 44100, 16, Tone(16, 1, 4410, 440, 44100, 0.5)));
    ASys.PlayMusic_Wav_Sys("music.wav", 1);
    ASys.HandleMusicSys();
    ALuint music = ALsource[MusicSource];
    ASSERT_EQ(SourceValue(music, AL_SOURCE_STATE), AL_PLAYING);

    EXPECT_EQ(Load(0, "zero.wav"), std::vector<std::string>{"     Load 8820 bytes"});
    EXPECT_EQ(Load(0, "zero.wav"), std::vector<std::string>{"     Load 8820 bytes"});
    EXPECT_EQ(SourceValue(music, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(SourceValue(music, AL_BUFFERS_QUEUED), 2);

    // Once an effect of slot 0 has played, its source (10, the one after 9) and no other is freed.
    ALChannel = 9;
    ASys.PlayWAV(0, 1, 1, 0, 1);
    std::vector<std::string> expected = {"Freeing Buffer 10", "     Load 8820 bytes"};
    EXPECT_EQ(Load(0, "zero.wav"), expected);
    EXPECT_EQ(SourceValue(music, AL_SOURCE_STATE), AL_PLAYING);
    ASys.StopMusicSys();
}

TEST_F(SoundWav, SlotNumbersOutsideTheTableAreIgnored) {
    Write("fixture.wav", Wav(1, 44100, 16, Tone(16, 1, 100, 440, 44100, 0.5)));
    int channel = ALChannel;
    for (int n : {-1, -37171, SFXSlots, 1000000}) {
        EXPECT_TRUE(Load(n, "fixture.wav").empty()) << n;
        ASys.PlayWAV(n, 1, 1, 0, 0);
        EXPECT_EQ(ALChannel, channel) << n;
    }
}
