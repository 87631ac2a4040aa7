// Our own music, damaged: the game's pages.ogg with four bytes flipped in its header is refused
// with its reason; flipped in its sound it streams on past the damage and loops, naming the
// file once; cut short it still loops. Undamaged, one pass queues every decoded frame once.
// Every refill is forced by stopping the music source first. The backend is started alone.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <vorbis/vorbisfile.h>
#include "SoundFixtures.h"
#include "BackendSupport.h"


using namespace sfx;

static const char* const Pages = VELK_TEST_DATA "/audio/pages.ogg";

class DamagedMusic : public testing::Test {
protected:
    static void SetUpTestSuite() { StartBackendOnce(); }
    void SetUp() override { ASSERT_NE(ALctx, nullptr); }
    void TearDown() override { ASys.StopMusicSys(); }
};

static std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The music with the bytes at the given offsets inverted, and cut to `keep` bytes.
static void Damage(const char* path, std::vector<size_t> at, size_t keep = std::string::npos) {
    std::string bytes = ReadAll(Pages);
    ASSERT_GT(bytes.size(), 300000u);
    for (size_t i : at) bytes[i] = (char)~bytes[i];
    Write(path, bytes.substr(0, keep));
}

// Refills until the stream has come to its end `passes` times (or stopped); returns the bytes
// queued on the way.
static long Stream(int passes) {
    long bytes = 0;
    int ends = 0;
    for (int i = 0; i < 5000 && ends < passes && ASys.MusicPlaying == 2; i++) {
        alSourceStop(ALsource[MusicSource]);
        ASys.HandleMusicSys();
        // A stopped source is primed anew: a refill that queued nothing found the end.
        int last = (ASys.MusicBufferTo + MusicBuffers - 1) % MusicBuffers;
        if (MusicBufferTick == -3) ends++;
        else bytes += BufferValue(MusicBuffer[last], AL_SIZE);
    }
    EXPECT_EQ(ends, passes);
    return bytes;
}

TEST_F(DamagedMusic, OnePassQueuesEveryFrameOnce) {
    OggVorbis_File v;
    ASSERT_EQ(ov_fopen(Pages, &v), 0);
    long frames = (long)ov_pcm_total(&v, -1);
    ov_clear(&v);
    ASys.PlayMusic_Ogg_Sys(Pages, 1);
    ASSERT_EQ(ASys.MusicPlaying, 2);
    long first = BufferValue(MusicBuffer[0], AL_SIZE);   // the start queues the first block
    EXPECT_EQ(first + Stream(1), frames * 4);
    EXPECT_EQ(Stream(1), frames * 4);   // and all of it again after the rewind
}

TEST_F(DamagedMusic, DamagedHeaderIsRefused) {
    Damage("header.ogg", {165, 220, 317, 3080});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ASys.PlayMusic_Ogg_Sys("header.ogg", 1);
    std::vector<std::string> log = LogLines(testing::internal::GetCapturedStdout());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, std::vector<std::string>{"Error Opening Ogg"});
    EXPECT_EQ(err.rfind("Could not play header.ogg: ", 0), 0u) << err;
    EXPECT_EQ(ASys.MusicPlaying, 0);
    EXPECT_EQ(MusicFile, nullptr);
}

TEST_F(DamagedMusic, DamagedOrCutSoundPlaysOnAndLoops) {
    Damage("sound.ogg", {50000, 50001, 120000, 250000});
    Damage("cut.ogg", {}, 200000);
    struct Case {
        const char* path;
        const char* err;
    } cases[] = {
        {"sound.ogg", "Could not play sound.ogg: damaged Ogg data was skipped\n"},
        {"cut.ogg", ""},
    };
    for (auto& c : cases) {
        testing::internal::CaptureStderr();
        ASys.PlayMusic_Ogg_Sys(c.path, 1);
        long bytes = Stream(3);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_GT(bytes, 0) << c.path;
        EXPECT_EQ(ASys.MusicPlaying, 2) << c.path;
        EXPECT_EQ(err, c.err) << c.path;   // once, although the damage was met three times
    }
}
