// Bad files and hostile set-ups for every asset reader: a FIFO, a folder or a missing file in
// place of a picture, an effect or a piece of music is refused at once instead of blocking the
// game; every failure keeps its numbered log line and adds one line on standard error that names
// the file and the reason; an effect whose data claims 2 GB is refused before anything is
// allocated; a screenshot that cannot be written is reported. The backend is started alone.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include "RenderSupport.h"
#include "SoundFixtures.h"
#include "BackendSupport.h"


using namespace sfx;

class BadFiles : public testing::Test {
protected:
    static void SetUpTestSuite() {
        StartBackendOnce();
        mkfifo("fifo", 0644);
        mkdir("folder", 0755);
    }
    void SetUp() override { ASSERT_NE(ALctx, nullptr); }
    void TearDown() override { ASys.StopMusicSys(); }
};

// What one load wrote: the texts of its numbered lines, and standard error.
struct Said {
    std::vector<std::string> log;
    std::string err;
};

static Said LoadAndListen(void (*load)(const char*), const char* path) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // A reader that waits on a FIFO would wait for ever: make that a failure instead.
    alarm(20);
    load(path);
    alarm(0);
    Said s;
    s.log = LogLines(testing::internal::GetCapturedStdout());
    s.err = testing::internal::GetCapturedStderr();
    return s;
}

struct Reader {
    const char* what;
    void (*load)(const char*);
    const char* line;     // its numbered line; "%s" stands for the path
    const char* action;   // the verb of its failure line
};

static const Reader Readers[] = {
    {"image", [](const char* p) { ASys.GetPNG(5, p, 32); }, "OMGERRORZ", "load"},
    {"effect", [](const char* p) { ASys.GetWAV(5, p); }, "Error Opening Wave", "load"},
    {"WAV music", [](const char* p) { ASys.PlayMusic_Wav_Sys(p, 1); }, "Error Opening Wave - %s",
     "play"},
    {"Ogg music", [](const char* p) { ASys.PlayMusic_Ogg_Sys(p, 1); }, "Error Opening Ogg", "play"},
};

static std::string Line(const char* format, const char* path) {
    char text[256];
    snprintf(text, sizeof text, format, path);
    return text;
}

TEST_F(BadFiles, ThingsThatAreNotFilesAreRefusedAtOnce) {
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {
        {"fifo", "not a regular file"},
        {"folder", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"missing", "No such file or directory"},
    };
    for (auto& r : Readers) {
        for (auto& c : cases) {
            Said s = LoadAndListen(r.load, c.path);
            EXPECT_EQ(s.log, std::vector<std::string>{Line(r.line, c.path)}) << r.what << " " << c.path;
            std::string want = std::string("Could not ") + r.action + " " + c.path + ": " + c.reason;
            EXPECT_EQ(s.err, want + "\n") << r.what;
        }
    }
    EXPECT_EQ(ASys.iFrames[5], -1);
    EXPECT_EQ(ASys.MusicPlaying, 0);
    EXPECT_EQ(MusicFile, nullptr);
}

TEST_F(BadFiles, EveryDamagedFileIsNamedWithItsReason) {
    Write("junk.bin", std::string(300, 'j'));
    Write("fmtlast.wav", "RIFF" + U32(40) + "WAVE" + Chunk("LIST", "abcd") + Fmt(1, 8000, 16));
    Write("short.wav", Riff(Fmt(1, 8000, 16) + "data" + U32(5000) + std::string(100, '\0')));
    Write("nodata.wav", Riff(Fmt(1, 8000, 16) + Chunk("LIST", "abcd")));
    Write("24bit.wav", Wav(1, 8000, 24, std::string(300, '\0')));
    struct Case {
        int reader;   // index into Readers
        const char* path;
        const char* reason;
    } cases[] = {
        {0, "junk.bin", "incorrect PNG signature, it's no PNG or corrupted"},
        {1, "junk.bin", "not a PCM WAV file"},
        {1, "fmtlast.wav", "not a PCM WAV file"},
        {1, "short.wav", "the sound data is cut short"},
        {1, "nodata.wav", "no sound data in the file"},
        {1, "24bit.wav", "OpenAL takes no sound of 24 bits in 1 channels"},
        {2, "junk.bin", "not a PCM WAV file"},
        {2, "nodata.wav", "no sound data in the file"},
        {3, "junk.bin", "not an Ogg Vorbis stream"},
        {3, "24bit.wav", "not an Ogg Vorbis stream"},
    };
    for (auto& c : cases) {
        const Reader& r = Readers[c.reader];
        Said s = LoadAndListen(r.load, c.path);
        std::string want = std::string("Could not ") + r.action + " " + c.path + ": " + c.reason + "\n";
        EXPECT_EQ(s.err, want) << r.what;   // one line per failure
    }
    // A good file says nothing on standard error.
    Write("good.wav", Wav(1, 8000, 16, Tone(16, 1, 800, 440, 8000, 0.5)));
    EXPECT_EQ(LoadAndListen(Readers[1].load, "good.wav").err, "");
}

static long PeakMegabytes() {
    rusage r;
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024;
}

TEST_F(BadFiles, AnEffectClaimingTwoGigabytesIsRefusedBeforeItIsRead) {
    // A sparse file: 2 GB long on paper, a few bytes on the disk.
    const uint32_t claimed = 0x7ff00000;
    Write("huge.wav", Riff(Fmt(2, 44100, 16)) + "data" + U32(claimed));
    ASSERT_EQ(truncate("huge.wav", 44 + (off_t)claimed), 0);
    long before = PeakMegabytes();
    Said s = LoadAndListen(Readers[1].load, "huge.wav");
    EXPECT_LT(PeakMegabytes() - before, 64);
    EXPECT_EQ(s.log, std::vector<std::string>{});
    EXPECT_EQ(s.err, "Could not load huge.wav: 2146435072 bytes of sound data, more than the 64 MB an "
                     "effect may have\n");
    EXPECT_EQ(BufferValue(ALbuffer[5], AL_SIZE), 0);
    remove("huge.wav");
}

TEST_F(BadFiles, ScreenshotsThatCannotBeWrittenAreReported) {
    // /dev/full takes the file open and refuses the bytes, as a full disk does.
    symlink("/dev/full", "full.png");
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {
        {"full.png", "No space left on device"},
        {"no/such/folder/shot.png", "No such file or directory"},
    };
    ASys.CanvasWidth = 64;
    ASys.CanvasHeight = 48;
    for (auto& c : cases) {
        snprintf(ASys.ScreenshotName, sizeof ASys.ScreenshotName, "%s", c.path);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ASys.Screenshot();
        std::vector<std::string> log = LogLines(testing::internal::GetCapturedStdout());
        std::string err = testing::internal::GetCapturedStderr();
        std::vector<std::string> want = {Line("Saving Image - 64x48  ~ %s", c.path),
                                         "The image save didn't work.  All the images are unsaved!! 79"};
        EXPECT_EQ(log, want) << c.path;
        EXPECT_EQ(err, std::string("Could not save ") + c.path + ": " + c.reason + "\n");
    }
    // A screenshot that can be written says nothing more.
    snprintf(ASys.ScreenshotName, sizeof ASys.ScreenshotName, "%s", "fine.png");
    testing::internal::CaptureStderr();
    ASys.Screenshot();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    struct stat st;
    ASSERT_EQ(stat("fine.png", &st), 0);
    EXPECT_GT(st.st_size, 0);
}
