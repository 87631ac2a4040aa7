// The core's file calls: files under the home folder only, one file at a time, the ring slot of
// ReadString, lines with no file open, and the copy used to keep a file aside.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "core/VELKCore.h"
#include "core/CoreState.h"

namespace {

namespace fs = std::filesystem;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

VELKCore core;

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileCalls : public testing::Test {
protected:
    void SetUp() override {
        core.CloseFile();
        fs::remove_all("home");
        fs::create_directories("home/inner");
        snprintf(core.home, sizeof core.home, "home");
    }
    void TearDown() override { core.CloseFile(); }
};

TEST_F(FileCalls, FilesLiveInTheHomeFolder) {
    snprintf(core.home, sizeof core.home, ".");
    ASSERT_EQ(core.WriteFile("Settings.sav"), 1);
    core.WriteInt(552);
    EXPECT_EQ(core.CloseFile(), 1);
    EXPECT_EQ(FileText("./Settings.sav"), std::string("\x28\x02\0\0", 4));
    ASSERT_EQ(core.ReadFile("Settings.sav"), 1);
    EXPECT_EQ(core.ReadInt(), 552);
}

TEST_F(FileCalls, NamesThatLeadOutOfHomeAreRefused) {
    std::ofstream("home/inner/kept") << "kept";
    std::ofstream("outside") << "outside";
    const std::string names[] = {
        "../outside", "inner/kept", "inner\\kept", "..", "a..b", "", "/etc/passwd", std::string(241, 'n'),
    };
    for (auto& name : names) {
        ASSERT_EQ(core.WriteFile("open.bin"), 1);
        CaptureStdout();
        EXPECT_EQ(core.WriteFile(name), 0) << name;
        EXPECT_EQ(core.ReadFile(name), 0) << name;
        EXPECT_EQ(GetCapturedStdout(), "Error Writing File\nError Reading File\n") << name;
        EXPECT_EQ(core.ReadInt(), 0) << name << ": nothing is open";
        core.WriteInt(1);
    }
    EXPECT_EQ(FileText("home/inner/kept"), "kept");
    EXPECT_EQ(FileText("outside"), "outside");
    EXPECT_EQ(core.WriteFile(std::string(240, 'n')), 1) << "the longest name";
    EXPECT_EQ(core.WriteFile("a.b"), 1);
}

TEST_F(FileCalls, OneFileAtATime) {
    ASSERT_EQ(core.WriteFile("first.bin"), 1);
    core.WriteInt(1);
    core.WriteByte('x');
    ASSERT_EQ(core.WriteFile("second.bin"), 1) << "closes the first, whole";
    EXPECT_EQ(FileText("home/first.bin"), std::string("\1\0\0\0x", 5));
    core.WriteLine("line");
    core.WriteString("line");
    ASSERT_EQ(core.ReadFile("second.bin"), 1);
    EXPECT_EQ(FileText("home/second.bin"), "line\nline\n") << "WriteLine and WriteString write the same";
    EXPECT_EQ(core.ReadLine(), "line");
    EXPECT_EQ(core.ReadByte(), 'l');
}

TEST_F(FileCalls, IntsPastTheEnd) {
    std::ofstream("home/fourteen.bin", std::ios::binary) << std::string(14, '\x01');
    ASSERT_EQ(core.ReadFile("fourteen.bin"), 1);
    for (int i = 0; i < 3; i++) EXPECT_EQ(core.ReadInt(), 0x01010101);
    EXPECT_EQ(core.ReadInt(), -37171);
}

TEST_F(FileCalls, ReadStringGivesRingSlots) {
    std::ofstream("home/lines.txt") << "one\ntwo\n";
    ASSERT_EQ(core.ReadFile("lines.txt"), 1);
    TempstrUse = 28;
    int first = core.ReadString();
    EXPECT_EQ(first, 29);
    EXPECT_STREQ(core.Tempstr[first], "one");
    int second = core.ReadString();
    EXPECT_EQ(second, 0);
    EXPECT_STREQ(core.Tempstr[second], "two");
    int end = core.ReadString();
    EXPECT_STREQ(core.Tempstr[end], "") << "the end of the file gives no stale line";
    EXPECT_EQ(core.ReadLine(), "");
    core.CloseFile();
    EXPECT_STREQ(core.Tempstr[core.ReadString()], "") << "no file open: an empty line";
    EXPECT_EQ(core.ReadLine(), "");
    EXPECT_EQ(core.ReadByte(), 0);
}

TEST_F(FileCalls, CopyKeepsAFileAside) {
    std::ofstream("home/scores.sav", std::ios::binary) << std::string("\0\1\2\3", 4);
    std::ofstream("home/scores.sav.bak") << "an older copy";
    EXPECT_EQ(core.CopyFile("scores.sav", "scores.sav.bak"), 1);
    EXPECT_EQ(FileText("home/scores.sav.bak"), FileText("home/scores.sav"));
    CaptureStdout();
    EXPECT_EQ(core.CopyFile("scores.sav", "../scores.sav"), 0);
    EXPECT_EQ(core.CopyFile("../scores.sav", "copy"), 0);
    EXPECT_EQ(GetCapturedStdout(), "Error Writing File\nError Reading File\n");
    EXPECT_FALSE(fs::exists("scores.sav"));
    EXPECT_FALSE(fs::exists("home/copy"));
}

}  // namespace
