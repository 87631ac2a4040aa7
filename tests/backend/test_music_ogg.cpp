// Ogg Vorbis music on the null driver: blocks of up to 16,384 decoded samples, every sample played
// once, a loop shorter than the queue, the end of a stream that does not loop, refused files, and
// starts and stops that leave no file open.
#include <gtest/gtest.h>
#include "BackendSupport.h"
#include "SoundFixtures.h"
#include "OggTone.h"

using namespace sfx;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class MusicOgg : public testing::Test {
protected:
    static void SetUpTestSuite() {
        StartBackendOnce();
        ASSERT_TRUE(WriteOggTone("stereo.ogg", 2, 44100, 22050, 440, 0.3));
        ASSERT_TRUE(WriteOggTone("mono.ogg", 1, 22050, 2205, 440, 0.3));
    }
    void SetUp() override { ASSERT_NE(ALctx, nullptr); }
    void TearDown() override { ASys.StopMusicSys(); }

    static ALuint Music() { return ALsource[MusicSource]; }
    static int Queued() { return SourceValue(Music(), AL_BUFFERS_QUEUED); }
    static int BlockSize(int i) { return BufferValue(MusicBuffer[i], AL_SIZE); }
};

TEST_F(MusicOgg, EveryDecodedSampleIsQueuedOnce) {
    ASys.PlayMusic_Ogg_Sys("stereo.ogg", 1);
    EXPECT_EQ(ASys.MusicPlaying, 2);
    EXPECT_EQ(MusicBufferStats[1], AL_FORMAT_STEREO16);
    EXPECT_EQ(MusicBufferStats[4], 44100);
    EXPECT_EQ(MusicBufferStats[5], 2);
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(BlockSize(0), 8192 * 4);
    ASys.HandleMusicSys();
    ASys.HandleMusicSys();
    EXPECT_EQ(Queued(), 3);
    // 22,050 frames: two full blocks and the rest, none dropped and none repeated.
    EXPECT_EQ(BlockSize(0) + BlockSize(1) + BlockSize(2), 22050 * 4);
    EXPECT_EQ(BlockSize(1), 8192 * 4);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(MusicOgg, LoopShorterThanTheQueueRewindsAndGoesOn) {
    ASys.PlayMusic_Ogg_Sys("mono.ogg", 1);
    EXPECT_EQ(MusicBufferStats[1], AL_FORMAT_MONO16);
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(BlockSize(0), 2205 * 2);
    // The end: nothing queued, the decoder rewinds; the next refill decodes from the start.
    ASys.HandleMusicSys();
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(ASys.MusicPlaying, 2);
    ASys.HandleMusicSys();
    EXPECT_EQ(Queued(), 2);
    EXPECT_EQ(BlockSize(1), 2205 * 2);
    EXPECT_EQ(MusicBufferTick, -1);
}

TEST_F(MusicOgg, StreamWithoutLoopEnds) {
    // Only 1 loops; any other flag ends the stream at its end.
    for (int loop : {0, 2, -1}) {
        ASys.PlayMusic_Ogg_Sys("mono.ogg", loop);
        ASys.HandleMusicSys();
        EXPECT_EQ(ASys.MusicPlaying, 0) << loop;
        EXPECT_EQ(Queued(), 1) << loop;
        ASys.HandleMusicSys();
        EXPECT_EQ(Queued(), 1) << loop;
    }
}

TEST_F(MusicOgg, RefusedFilesStartNothing) {
    Write("junk.ogg", std::string(5000, 'j'));
    Write("empty.ogg", "");
    for (const char* path : {"missing.ogg", "junk.ogg", "empty.ogg"}) {
        ASys.PlayMusic_Ogg_Sys("stereo.ogg", 1);
        CaptureStdout();
        ASys.PlayMusic_Ogg_Sys(path, 1);
        EXPECT_EQ(LogLines(GetCapturedStdout()), std::vector<std::string>{"Error Opening Ogg"}) << path;
        EXPECT_EQ(ASys.MusicPlaying, 0) << path;
        EXPECT_EQ(MusicFile, nullptr) << path;
        EXPECT_EQ(OggFile, nullptr) << path;
        EXPECT_EQ(Queued(), 0) << path;
    }
}

TEST_F(MusicOgg, StartsAndStopsLeaveNoFileOpen) {
    int files = OpenFiles();
    Write("tune.wav", Wav(1, 44100, 16, Tone(16, 1, 20000, 440, 44100, 0.3)));
    for (int i = 0; i < 4; i++) {
        ASys.PlayMusic_Ogg_Sys("stereo.ogg", 1);
        ASys.PlayMusic_Wav_Sys("tune.wav", 1);
        ASys.PlayMusic_Ogg_Sys("mono.ogg", 1);
        EXPECT_EQ(OpenFiles(), files + 1);
    }
    ASys.StopMusicSys();
    ASys.StopMusicSys();
    EXPECT_EQ(OpenFiles(), files);
}
