// The file channel: the bytes of ints, bytes and lines; reading past the end; no file open;
// failed opens and their lines; one file at a time; lines in pieces and the end of the file;
// a written file that reaches its place only whole, through links, only where the file itself
// could be written and with its owner and permissions; and the copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "backend/BackendState.h"
#include "Nobody.h"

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

std::string ReadText(const std::string& path) {
    Bytes b = FileBytes(path);
    return std::string(b.begin(), b.end());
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
        bool opens;   // whether the failure shows only when the file is closed
    } cases[] = {
        {"disk full", "files/save.bin", 1000, true},
        {"a folder in the way", "files/taken", RLIM_INFINITY, false},
    };
    for (auto& c : cases) {
        PutFile("files/save.bin", "old");
        CaptureStdout();
        bool opened, closed;
        {
            FileSizeLimit limit(c.limit);
            opened = Backend.WriteFile_Sys(c.path);
            for (int i = 0; i < 1000; i++) Backend.WriteInt_Sys(i);
            closed = Backend.CloseFile_Sys();
        }
        EXPECT_EQ(GetCapturedStdout(), "Error Writing File\n") << c.name;
        EXPECT_EQ(opened, c.opens) << c.name;
        EXPECT_EQ(closed, !c.opens) << c.name;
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

// ---- Where a written file goes ----

const Bytes Written = {0x28, 0x02, 0x00, 0x00};   // what each case writes: the int 552

// Every file with the name of a half-made one under `folder`.
int HalfMade(const std::string& folder) {
    int n = 0;
    for (auto& e : fs::recursive_directory_iterator(folder)) n += e.path().extension() == ".new";
    return n;
}

// Opens `path`, writes 552 and closes: what the console showed, whether it opened and closed.
std::string WriteOne(const char* path, bool& opened, bool& closed) {
    CaptureStdout();
    opened = Backend.WriteFile_Sys(path);
    Backend.WriteInt_Sys(552);
    closed = Backend.CloseFile_Sys();
    return GetCapturedStdout();
}

// A save that is a link: the link stays as the user made it and the file at the end of its chain
// is written, built beside itself in its own folder. A link to nothing yet makes its file; one
// that loops, or leads into a folder that is not there or to anything but a plain file, is
// refused and left alone.
TEST_F(FileChannel, ALinkStaysALinkAndTheFileItLeadsToIsWritten) {
    fs::create_directories("files/kept/folder");
    mkfifo("files/kept/fifo", 0644);
    // A device like /dev/null, which anyone may write, made where a mistake could harm nothing;
    // only root can make one, so other users go without that case.
    bool device = mknod("files/kept/null", S_IFCHR | 0666, makedev(1, 3)) == 0;
    const std::string absolute = fs::absolute("files").string();
    struct Link {
        std::string at, to;
    };
    struct Case {
        const char* name;
        std::vector<Link> links;
        const char* end;   // the file written, or null when the write is refused
    } cases[] = {
        {"to a file in another folder", {{"files/save.bin", "kept/old.bin"}}, "files/kept/old.bin"},
        {"a chain, absolute then relative",
         {{"files/save.bin", absolute + "/hop"}, {"files/hop", "kept/old.bin"}}, "files/kept/old.bin"},
        {"to nothing yet", {{"files/save.bin", "kept/new.bin"}}, "files/kept/new.bin"},
        {"a chain to nothing yet", {{"files/save.bin", "hop"}, {"files/hop", "kept/new.bin"}},
         "files/kept/new.bin"},
        {"into a folder that is not there", {{"files/save.bin", "none/save.bin"}}, nullptr},
        {"a loop", {{"files/save.bin", "hop"}, {"files/hop", "save.bin"}}, nullptr},
        {"to a folder", {{"files/save.bin", "kept/folder"}}, nullptr},
        {"to a FIFO", {{"files/save.bin", "kept/fifo"}}, nullptr},
        {"to a device", {{"files/save.bin", "kept/null"}}, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!device && c.links[0].to == "kept/null") continue;
        for (const char* p : {"files/save.bin", "files/hop", "files/kept/new.bin"}) fs::remove(p);
        PutFile("files/kept/old.bin", "old");
        for (auto& l : c.links) fs::create_symlink(l.to, l.at);
        bool opened, closed;
        std::string said = WriteOne("files/save.bin", opened, closed);
        EXPECT_EQ(said, c.end ? "" : "Error Writing File\n");
        EXPECT_EQ(opened, c.end != nullptr);
        EXPECT_TRUE(closed);
        for (auto& l : c.links) {
            ASSERT_TRUE(fs::is_symlink(l.at)) << l.at;
            EXPECT_EQ(fs::read_symlink(l.at), l.to) << l.at;
        }
        if (c.end) {
            EXPECT_EQ(FileBytes(c.end), Written);
        }
        if (!c.end || std::string(c.end) != "files/kept/old.bin") {
            EXPECT_EQ(FileBytes("files/kept/old.bin"), Bytes({'o', 'l', 'd'}));
        }
        EXPECT_TRUE(fs::is_fifo("files/kept/fifo"));
        EXPECT_TRUE(fs::is_directory("files/kept/folder"));
        EXPECT_EQ(fs::is_character_file("files/kept/null"), device);
        EXPECT_EQ(HalfMade("files"), 0);
    }
}

// The old file's permissions (and, where the system lets us, its owner and group) pass to the file
// that takes its place: a private save stays private, another user's stays theirs.
TEST_F(FileChannel, TheNewFileKeepsTheOldOnesOwnerAndPermissions) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    struct Case {
        const char* name;
        mode_t mode;
        uid_t uid;
        gid_t gid;
    } cases[] = {
        {"private", 0600, 0, 0},
        {"shared with a group", 0660, 0, NobodyID},
        {"another user's", 0640, NobodyID, NobodyID},
        {"read-only, to root no obstacle", 0444, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile("files/save.bin", "old");
        ASSERT_EQ(chown("files/save.bin", c.uid, c.gid), 0);
        ASSERT_EQ(chmod("files/save.bin", c.mode), 0);
        bool opened, closed;
        EXPECT_EQ(WriteOne("files/save.bin", opened, closed), "");
        EXPECT_TRUE(opened && closed);
        EXPECT_EQ(FileBytes("files/save.bin"), Written);
        struct stat st;
        ASSERT_EQ(stat("files/save.bin", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
    }
}

// The channel as the unprivileged user: `path` opened, 552 written and the file closed; what the
// console showed, followed by the two results, goes to `log`.
int WriteOneAsNobody(const char* path, const char* log) {
    return AsNobody(log, [path] {
        bool opened = Backend.WriteFile_Sys(path);
        Backend.WriteInt_Sys(552);
        bool closed = Backend.CloseFile_Sys();
        printf("opened %d, closed %d\n", opened, closed);
        return 0;
    });
}

// A file that could not be written itself stays, though its folder would let it be replaced: the
// user made it read-only, or it is another user's. Whether it could be written is the system's own
// answer to opening it for writing, so ACLs, read-only mounts and locked files count as well.
TEST_F(FileChannel, AFileThatCouldNotBeWrittenItselfIsKept) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the folder and files to other users";
    const char* const refused = "Error Writing File\nopened 0, closed 1\n";
    const char* const written = "opened 1, closed 1\n";
    struct Case {
        const char* name;
        mode_t mode;
        uid_t owner;
        bool viaLink;
        const char* said;
    } cases[] = {
        {"made read-only", 0444, NobodyID, false, refused},
        {"another user's", 0644, 0, false, refused},
        {"made read-only, behind a link", 0444, NobodyID, true, refused},
        {"another user's, writable by all", 0666, 0, false, written},
        {"one's own, private", 0600, NobodyID, false, written},
    };
    fs::create_directory("files/own");
    ASSERT_EQ(chown("files/own", NobodyID, NobodyID), 0);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove("files/own/save.bin");
        fs::remove("files/own/file.bin");
        const char* file = c.viaLink ? "files/own/file.bin" : "files/own/save.bin";
        PutFile(file, "old");
        ASSERT_EQ(chown(file, c.owner, c.owner), 0);
        ASSERT_EQ(chmod(file, c.mode), 0);
        if (c.viaLink) fs::create_symlink("file.bin", "files/own/save.bin");
        ASSERT_EQ(WriteOneAsNobody("files/own/save.bin", "files/child.log"), 0);
        EXPECT_EQ(ReadText("files/child.log"), c.said);
        bool kept = c.said == refused;
        EXPECT_EQ(FileBytes(file), kept ? Bytes({'o', 'l', 'd'}) : Written);
        struct stat st;
        ASSERT_EQ(lstat(file, &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_uid, kept ? c.owner : NobodyID);
        EXPECT_EQ(c.viaLink, fs::is_symlink("files/own/save.bin"));
        EXPECT_EQ(HalfMade("files"), 0);
    }
}

}  // namespace
