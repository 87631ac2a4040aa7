// WAV music on the null driver: only the "data" chunk is streamed, in blocks of 16,384 bytes with
// the shorter last block played, through four buffers on source 31; looping, the end of a stream
// that does not loop, stopping, failed starts and a new start while one plays.
#include <gtest/gtest.h>
#include <unistd.h>
#include "BackendSupport.h"
#include "SoundFixtures.h"

using namespace sfx;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class MusicWav : public testing::Test {
protected:
    static void SetUpTestSuite() { StartBackendOnce(); }
    void SetUp() override {
        ASSERT_NE(ALctx, nullptr);
        ASys.MusicVolB = 1.0f;
    }
    void TearDown() override { ASys.StopMusicSys(); }

    static ALuint Music() { return ALsource[MusicSource]; }
    static int Queued() { return SourceValue(Music(), AL_BUFFERS_QUEUED); }
    static int BlockSize(int i) { return BufferValue(MusicBuffer[i], AL_SIZE); }

    // Calls the refill until the wanted number of buffers has been filled since the start, at
    // most for a second of real time: the null driver plays in real time.
    static bool RefillUntilTick(int tick) {
        for (int i = 0; i < 1000 && MusicBufferTick < tick; i++) {
            ASys.HandleMusicSys();
            usleep(1000);
        }
        return MusicBufferTick >= tick;
    }
};

TEST_F(MusicWav, StreamsTheDataChunkBlockByBlock) {
    // 16-bit stereo: two whole blocks and a last block of 1,003 bytes, of which the 1,000 bytes
    // of whole frames play. Neither the chunk of zero tag before the data nor the LIST chunk after
    // it is sound.
    std::string data = Tone(16, 2, 4096 * 2 + 250, 440, 44100, 0.3) + "abc";
    Write("blocks.wav", Riff(Fmt(2, 44100, 16) + Chunk("\0\0\0\0", "pad!") + Chunk("data", data) +
                             Chunk("LIST", std::string(5000, 'x'))));

    CaptureStdout();
    ASys.PlayMusic_Wav_Sys("blocks.wav", 1);
    EXPECT_TRUE(LogLines(GetCapturedStdout()).empty());
    EXPECT_EQ(ASys.MusicPlaying, 1);
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(MusicBufferTick, -2);
    EXPECT_EQ(ASys.MusicBufferTo, 1);
    EXPECT_EQ(SourceValue(Music(), AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(MusicBufferStats[1], AL_FORMAT_STEREO16);
    EXPECT_EQ(MusicBufferStats[4], 44100);

    for (int i = 0; i < 3; i++) ASys.HandleMusicSys();
    EXPECT_EQ(Queued(), 4);
    EXPECT_EQ(MusicBufferTick, 1);
    EXPECT_EQ(ASys.MusicBufferTo, 0);
    const int sizes[4] = {16384, 16384, 1000, 16384};
    for (int i = 0; i < 4; i++) EXPECT_EQ(BlockSize(i), sizes[i]) << "buffer " << i;
    // Primed: nothing is refilled before a buffer has played.
    ASys.HandleMusicSys();
    EXPECT_EQ(MusicBufferTick, 1);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(MusicWav, ShortLoopKeepsPlayingPastItsEnd) {
    // 10 ms of sound: every block is the whole file, and the refills run as fast as it plays.
    Write("short.wav", Wav(1, 44100, 8, Tone(8, 1, 441, 440, 44100, 0.5)));
    ASys.PlayMusic_Wav_Sys("short.wav", 1);
    ASSERT_TRUE(RefillUntilTick(12));
    EXPECT_EQ(ASys.MusicPlaying, 1);
    EXPECT_GE(Queued(), 1);
    for (int i = 0; i < 4; i++) EXPECT_EQ(BlockSize(i), 441);
}

TEST_F(MusicWav, StreamWithoutLoopEndsAtItsData) {
    Write("once.wav", Wav(1, 44100, 16, Tone(16, 1, 8192 + 50, 440, 44100, 0.5)));
    ASys.PlayMusic_Wav_Sys("once.wav", 0);
    EXPECT_EQ(ASys.MusicPlaying, 1);
    ASys.HandleMusicSys();
    EXPECT_EQ(ASys.MusicPlaying, 0);
    EXPECT_EQ(Queued(), 2);
    EXPECT_EQ(BlockSize(1), 100);
    EXPECT_EQ(SourceValue(Music(), AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(MusicWav, RunningDryDoesNotReplayHeardBlocks) {
    Write("dry.wav", Wav(1, 44100, 8, Tone(8, 1, 441, 440, 44100, 0.5)));
    ASys.PlayMusic_Wav_Sys("dry.wav", 1);
    for (int i = 0; i < 3; i++) ASys.HandleMusicSys();
    ASSERT_EQ(Queued(), 4);
    // No refill while the game is paused: the queue plays out and the source stops.
    for (int i = 0; i < 1000 && SourceValue(Music(), AL_SOURCE_STATE) == AL_PLAYING; i++) usleep(1000);
    ASSERT_EQ(SourceValue(Music(), AL_SOURCE_STATE), AL_STOPPED);
    ASys.HandleMusicSys();
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(MusicBufferTick, -2);
    EXPECT_EQ(SourceValue(Music(), AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(MusicWav, FormatOpenALRefusesIsLoggedAndStreamingGoesOn) {
    Write("deep.wav", Wav(1, 44100, 24, std::string(3 * 44100, '\1')));
    CaptureStdout();
    ASys.PlayMusic_Wav_Sys("deep.wav", 1);
    ASys.HandleMusicSys();
    EXPECT_EQ(LogLines(GetCapturedStdout()), std::vector<std::string>({"Buffer Error 40962", "Buffer Error 40962"}));
    EXPECT_EQ(ASys.MusicPlaying, 1);
    EXPECT_EQ(MusicBufferTick, -1);
}

TEST_F(MusicWav, StopIsSafeAnyNumberOfTimes) {
    ASys.StopMusicSys();
    Write("stop.wav", Wav(1, 44100, 16, Tone(16, 1, 44100, 440, 44100, 0.5)));
    ASys.PlayMusic_Wav_Sys("stop.wav", 1);
    ASSERT_NE(MusicFile, nullptr);
    for (int i = 0; i < 2; i++) {
        ASys.StopMusicSys();
        EXPECT_EQ(ASys.MusicPlaying, 0);
        EXPECT_EQ(ASys.MusicBufferTo, 0);
        EXPECT_EQ(MusicFile, nullptr);
        EXPECT_EQ(Queued(), 0);
        EXPECT_EQ(SourceValue(Music(), AL_SOURCE_STATE), AL_STOPPED);
    }
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(MusicWav, FailedStartLeavesNoStreamBehind) {
    Write("good.wav", Wav(1, 44100, 16, Tone(16, 1, 44100, 440, 44100, 0.5)));
    Write("junk.wav", std::string(3000, 'j'));
    Write("nodata.wav", Riff(Fmt(1, 44100, 16) + Chunk("LIST", "abcd")));
    for (const char* path : {"missing.wav", "junk.wav", "nodata.wav"}) {
        ASys.PlayMusic_Wav_Sys("good.wav", 1);
        ASSERT_EQ(ASys.MusicPlaying, 1);
        CaptureStdout();
        ASys.PlayMusic_Wav_Sys(path, 1);
        EXPECT_EQ(LogLines(GetCapturedStdout()), std::vector<std::string>{std::string("Error Opening Wave - ") + path});
        EXPECT_EQ(ASys.MusicPlaying, 0) << path;
        EXPECT_EQ(MusicFile, nullptr) << path;
        EXPECT_EQ(Queued(), 0) << path;
        ASys.HandleMusicSys();
        EXPECT_EQ(Queued(), 0) << path;
    }
}

TEST_F(MusicWav, NewStartEndsThePreviousStream) {
    Write("a.wav", Wav(1, 44100, 16, Tone(16, 1, 44100, 440, 44100, 0.5)));
    Write("b.wav", Wav(2, 22050, 8, Tone(8, 2, 22050, 660, 22050, 0.5)));
    ASys.PlayMusic_Wav_Sys("a.wav", 1);
    int files = OpenFiles();
    for (int i = 0; i < 6; i++) {
        ASys.HandleMusicSys();
        ASys.MusicSet[1] = 2.0f;
        ASys.MusicSet[2] = 0.5f;
        ASys.MusicSet[3] = -1.0f;
        ASys.PlayMusic_Wav_Sys(i % 2 ? "b.wav" : "a.wav", 1);
        EXPECT_EQ(OpenFiles(), files);
        EXPECT_EQ(Queued(), 1);
        EXPECT_EQ(std::vector<float>(ASys.MusicSet + 1, ASys.MusicSet + 4), std::vector<float>({1, 1, 0}));
    }
    EXPECT_EQ(MusicBufferStats[1], AL_FORMAT_STEREO8);
    EXPECT_EQ(MusicBufferStats[4], 22050);
    EXPECT_EQ(BlockSize(0), 16384);
}

TEST_F(MusicWav, SettingsReachTheSource) {
    Write("set.wav", Wav(1, 44100, 16, Tone(16, 1, 44100, 440, 44100, 0.5)));
    ASys.PlayMusic_Wav_Sys("set.wav", 1);
    ASys.MusicSet[1] = 2.0f;    // pitch
    ASys.MusicSet[2] = 0.5f;    // volume
    ASys.MusicSet[3] = 0.75f;   // pan
    struct Case { float master, gain; } cases[] = {{0.5f, 0.25f}, {0.0f, 0.0f}, {1.0f, 0.5f}};
    for (auto& c : cases) {
        ASys.MusicVolB = c.master;
        ASys.HandleMusicSys();
        float pitch, gain, x, y, z;
        alGetSourcef(Music(), AL_PITCH, &pitch);
        alGetSourcef(Music(), AL_GAIN, &gain);
        alGetSource3f(Music(), AL_POSITION, &x, &y, &z);
        EXPECT_FLOAT_EQ(pitch, 2.0f);
        EXPECT_FLOAT_EQ(gain, c.gain);
        EXPECT_FLOAT_EQ(x, -0.75f);
    }
    // Silent, the stream still flows.
    EXPECT_EQ(Queued(), 4);
}

TEST_F(MusicWav, LongPathIsOnlyCutInTheLog) {
    std::string path(5000, 'p');
    CaptureStdout();
    ASys.PlayMusic_Wav_Sys(path.c_str(), 1);
    std::vector<std::string> log = LogLines(GetCapturedStdout());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], ("Error Opening Wave - " + path).substr(0, 1023));
    EXPECT_EQ(ASys.MusicPlaying, 0);
}
