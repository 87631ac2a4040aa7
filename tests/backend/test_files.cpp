// The file channel: the bytes of ints, bytes and lines; reading past the end; no file open;
// failed opens and their lines; one file at a time; lines in pieces and the end of the file;
// a written file that reaches its place only whole, and the copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "backend/BackendState.h"

namespace {

// A backend object of the test's own: the channel's state belongs to the backend, not to one object.
VELKSys Backend;

namespace fs = std::filesystem;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using Bytes = std::vector<unsigned char>;

Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void PutFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class FileChannel : public testing::Test {
protected:
    void SetUp() override {
        Backend.CloseFile_Sys();
        fs::remove_all("files");
        fs::create_directory("files");
    }
    void TearDown() override { Backend.CloseFile_Sys(); }
};

TEST_F(FileChannel, WritesExactBytes) {
    struct Case {
        const char* name;
        void (*write)();
        Bytes bytes;
    } cases[] = {
        {"one", [] { Backend.WriteInt_Sys(1); }, {0x01, 0x00, 0x00, 0x00}},
        {"the missing value", [] { Backend.WriteInt_Sys(-37171); }, {0xCD, 0x6E, 0xFF, 0xFF}},
        {"line feed and ^Z inside", [] { Backend.WriteInt_Sys(0x1A0A0A1A); }, {0x1A, 0x0A, 0x0A, 0x1A}},
        {"a line", [] { Backend.WriteString_Sys("abc"); }, {0x61, 0x62, 0x63, 0x0A}},
        {"a null line", [] { Backend.WriteString_Sys(nullptr); }, {0x0A}},
        {"bytes", [] { Backend.WriteByte_Sys('\xff'); Backend.WriteByte_Sys('\n'); }, {0xFF, 0x0A}},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(Backend.WriteFile_Sys("files/out.bin")) << c.name;
        c.write();
        EXPECT_TRUE(Backend.CloseFile_Sys()) << c.name;
        EXPECT_EQ(FileBytes("files/out.bin"), c.bytes) << c.name;
    }
}

TEST_F(FileChannel, ReadsBackWhatItWrote) {
    const int values[] = {0, 1, -1, 10, 26, 0x0A0A0A0A, 0x1A1A1A1A, INT32_MIN, INT32_MAX, -37170};
    ASSERT_TRUE(Backend.WriteFile_Sys("files/ints.bin"));
    for (int v : values) Backend.WriteInt_Sys(v);
    Backend.WriteString_Sys("after");
    ASSERT_TRUE(Backend.ReadFile_Sys("files/ints.bin")) << "opening closes the written file first";
    for (int v : values) EXPECT_EQ(Backend.ReadInt_Sys(), v);
    EXPECT_STREQ(Backend.ReadString_Sys(), "after");
    EXPECT_EQ(Backend.ReadString_Sys(), nullptr);
}

TEST_F(FileChannel, ReadingPastTheEnd) {
    PutFile("files/six.bin", std::string("\x05\x00\x00\x00\x41\x42", 6));
    ASSERT_TRUE(Backend.ReadFile_Sys("files/six.bin"));
    EXPECT_EQ(Backend.ReadInt_Sys(), 5);
    EXPECT_EQ(Backend.ReadInt_Sys(), -37171) << "two bytes are not an int";
    EXPECT_EQ(Backend.ReadByte_Sys(), -1) << "and they were used up";
    EXPECT_EQ(Backend.ReadInt_Sys(), -37171);

    ASSERT_TRUE(Backend.ReadFile_Sys("files/six.bin"));
    Backend.ReadInt_Sys();
    EXPECT_EQ(Backend.ReadByte_Sys(), 0x41);
    EXPECT_EQ(Backend.ReadByte_Sys(), 0x42);
    EXPECT_EQ(Backend.ReadByte_Sys(), -1);
}

TEST_F(FileChannel, NothingOpen) {
    EXPECT_EQ(FileOpen, 0);
    EXPECT_EQ(Backend.ReadInt_Sys(), 0);
    EXPECT_EQ(Backend.ReadByte_Sys(), 0);
    EXPECT_EQ(Backend.ReadString_Sys(), nullptr);
    Backend.WriteInt_Sys(7);
    Backend.WriteByte_Sys('x');
    Backend.WriteString_Sys("x");
    EXPECT_TRUE(Backend.CloseFile_Sys()) << "closing nothing fails nothing";
}

TEST_F(FileChannel, FailedOpensSaySoAndLeaveNothingOpen) {
    fs::create_directory("files/folder");
    mkfifo("files/fifo", 0644);
    struct Case {
        const char* name;
        bool write;
        const char* path;
        const char* line;
    } cases[] = {
        {"missing file", false, "files/none.bin", "Error Reading File\n"},
        {"missing folder", true, "files/none/out.bin", "Error Writing File\n"},
        {"null path", true, nullptr, "Error Writing File\n"},
        {"empty path", false, "", "Error Reading File\n"},
        {"a FIFO, never waited on", false, "files/fifo", "Error Reading File\n"},
        {"a folder", false, "files/folder", "Error Reading File\n"},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(Backend.WriteFile_Sys("files/open.bin"));
        CaptureStdout();
        bool opened = c.write ? Backend.WriteFile_Sys(c.path) : Backend.ReadFile_Sys(c.path);
        EXPECT_EQ(GetCapturedStdout(), c.line) << c.name;
        EXPECT_FALSE(opened) << c.name;
        EXPECT_EQ(FileOpen, 0) << c.name;
        EXPECT_EQ(MyOpenFile, nullptr) << c.name;
        EXPECT_EQ(Backend.ReadInt_Sys(), 0) << c.name;
        EXPECT_TRUE(fs::exists("files/open.bin")) << c.name << ": the file open before was closed whole";
    }
    EXPECT_EQ(fs::directory_iterator("files/folder"), fs::directory_iterator()) << "nothing written";
}

TEST_F(FileChannel, LinesComeInPiecesAndEndAtTheEnd) {
    std::string longLine(1500, 'x');
    PutFile("files/lines.txt", "first\n\n" + longLine + "\nlast without feed");
    ASSERT_TRUE(Backend.ReadFile_Sys("files/lines.txt"));
    EXPECT_STREQ(Backend.ReadString_Sys(), "first");
    Backend.fstrSys("%s", "the backend's formatting does not touch the line");
    EXPECT_STREQ(Backend.ReadString_Sys(), "");
    EXPECT_EQ(std::string(Backend.ReadString_Sys()), std::string(1023, 'x'));
    EXPECT_EQ(std::string(Backend.ReadString_Sys()), std::string(477, 'x'));
    char* last = Backend.ReadString_Sys();
    Backend.fstrSys("%s", "noise");
    EXPECT_STREQ(last, "last without feed");
    EXPECT_EQ(Backend.ReadString_Sys(), nullptr) << "the end of the file is no line";
    EXPECT_EQ(Backend.ReadString_Sys(), nullptr);
}

// A written file appears at its path only when it is closed, whole; until then the old one stays.
TEST_F(FileChannel, TheOldFileStaysUntilTheNewOneIsWhole) {
    PutFile("files/save.bin", "old");
    ASSERT_TRUE(Backend.WriteFile_Sys("files/save.bin"));
    for (int i = 0; i < 1000; i++) Backend.WriteInt_Sys(i);
    EXPECT_EQ(FileBytes("files/save.bin"), Bytes({'o', 'l', 'd'}));
    EXPECT_TRUE(Backend.CloseFile_Sys());
    EXPECT_EQ(FileBytes("files/save.bin").size(), 4000u);
    EXPECT_EQ(std::distance(fs::directory_iterator("files"), fs::directory_iterator()), 1)
        << "nothing is left beside it";
}

// What stands for a full disk: a limit on the size of the files this process writes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
        oldHandler = signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit saved;
    void (*oldHandler)(int);
};

TEST_F(FileChannel, AFailedWriteKeepsTheOldFile) {
    fs::create_directory("files/taken");
    PutFile("files/taken/inside", "x");
    struct Case {
        const char* name;
        const char* path;
        rlim_t limit;
    } cases[] = {
        {"disk full", "files/save.bin", 1000},
        {"a folder in the way", "files/taken", RLIM_INFINITY},
    };
    for (auto& c : cases) {
        PutFile("files/save.bin", "old");
        CaptureStdout();
        bool closed;
        {
            FileSizeLimit limit(c.limit);
            ASSERT_TRUE(Backend.WriteFile_Sys(c.path)) << c.name;
            for (int i = 0; i < 1000; i++) Backend.WriteInt_Sys(i);
            closed = Backend.CloseFile_Sys();
        }
        EXPECT_EQ(GetCapturedStdout(), "Error Writing File\n") << c.name;
        EXPECT_FALSE(closed) << c.name;
        EXPECT_EQ(FileBytes("files/save.bin"), Bytes({'o', 'l', 'd'})) << c.name;
        EXPECT_TRUE(fs::exists("files/taken/inside")) << c.name;
        EXPECT_FALSE(fs::exists(std::string(c.path) + ".new")) << c.name << ": the half-made file is gone";
    }
}

TEST_F(FileChannel, CopiesAFileWhole) {
    std::string bytes;
    for (int i = 0; i < 10000; i++) bytes += (char)(i * 7);
    PutFile("files/from.bin", bytes);
    PutFile("files/to.bin", "older copy");
    ASSERT_TRUE(Backend.WriteFile_Sys("files/open.bin"));
    Backend.WriteInt_Sys(42);
    EXPECT_TRUE(Backend.CopyFile_Sys("files/from.bin", "files/to.bin"));
    EXPECT_EQ(FileBytes("files/to.bin"), FileBytes("files/from.bin"));
    EXPECT_EQ(FileOpen, 1) << "the channel's own file is left alone";

    struct Case {
        const char* from;
        const char* to;
        const char* line;
    } failures[] = {
        {"files/none.bin", "files/to.bin", "Error Reading File\n"},
        {nullptr, "files/to.bin", "Error Reading File\n"},
        {"files/from.bin", "files/none/to.bin", "Error Writing File\n"},
        {"files/from.bin", nullptr, "Error Writing File\n"},
    };
    for (auto& c : failures) {
        CaptureStdout();
        EXPECT_FALSE(Backend.CopyFile_Sys(c.from, c.to));
        EXPECT_EQ(GetCapturedStdout(), c.line);
    }
    EXPECT_EQ(FileBytes("files/to.bin"), FileBytes("files/from.bin"));
}

}  // namespace
