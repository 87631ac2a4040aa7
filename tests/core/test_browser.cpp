// Opening a web page: xdg-open started with the address as its one argument, never through a
// shell, and only for http:// and https:// addresses. A stand-in xdg-open first on PATH records
// the arguments it was given (one "[...]" line each, after the count) and its process id.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "core/VELKCore.h"

namespace fs = std::filesystem;

namespace {

VELKCore Core;

const fs::path Scratch = fs::current_path();
const fs::path Record = Scratch / "xdg-open.rec";
const fs::path Release = Scratch / "release";

class Browser : public testing::Test {
protected:
    std::string oldPath = getenv("PATH");

    // A stand-in xdg-open in a folder of its own, put first on PATH; with wait, it stays until
    // the test creates the release file.
    void InstallStandIn(bool wait = false) {
        fs::create_directories(Scratch / "bin");
        std::ofstream script(Scratch / "bin" / "xdg-open");
        script << "#!/bin/sh\n"
               << "{ echo \"pid $$\"; echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } >> '"
               << Record.string() << "'\n";
        if (wait) script << "while [ ! -e '" << Release.string() << "' ]; do sleep 0.01; done\n";
        script.close();
        fs::permissions(Scratch / "bin" / "xdg-open", fs::perms::owner_all);
        setenv("PATH", ((Scratch / "bin").string() + ":" + oldPath).c_str(), 1);
    }

    void SetUp() override {
        fs::remove(Record);
        fs::remove(Release);
    }

    void TearDown() override {
        std::ofstream(Release).close();
        while (waitpid(-1, nullptr, 0) > 0) {
        }
        setenv("PATH", oldPath.c_str(), 1);
    }

    // Opens an address; returns what the console showed.
    static std::string Open(const std::string& address) {
        testing::internal::CaptureStdout();
        Core.OpenBrowser(address);
        return testing::internal::GetCapturedStdout();
    }

    // What the stand-in recorded, without its process id lines.
    static std::string Recorded() {
        std::ifstream in(Record);
        std::string line, out;
        while (std::getline(in, line))
            if (line.rfind("pid ", 0) != 0) out += line + "\n";
        return out;
    }

    // The process ids of n stand-ins, once they have all written them (each runs on its own).
    static std::vector<pid_t> RecordedPids(size_t n) {
        std::vector<pid_t> pids;
        for (int tries = 0; tries < 1000 && pids.size() < n; tries++) {
            if (tries > 0) usleep(10000);
            pids.clear();
            std::ifstream in(Record);
            std::string line;
            while (std::getline(in, line))
                if (line.rfind("pid ", 0) == 0) pids.push_back(std::stoi(line.substr(4)));
        }
        return pids;
    }

    static bool NoChildRuns() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }
};

TEST_F(Browser, TheAddressIsOneArgumentHoweverItReads) {
    InstallStandIn();
    const char* addresses[] = {
        "http://example.com/",
        "https://example.com/scores?set=2&name=Zib",
        "HTTPS://EXAMPLE.COM/",
        "http://example.com/a b;touch pwned-semicolon",
        "http://example.com/$(touch pwned-subst)`touch pwned-backquote`",
        "http://example.com/'quoted' \"double\" && touch pwned-and | cat",
    };
    for (const char* a : addresses) {
        fs::remove(Record);
        EXPECT_EQ(Open(a), "") << a;
        ASSERT_GT(waitpid(-1, nullptr, 0), 0) << "xdg-open was started for " << a;
        EXPECT_EQ(Recorded(), std::string("1\n[") + a + "]\n");
    }
    for (auto& f : fs::directory_iterator(Scratch))
        EXPECT_EQ(f.path().filename().string().rfind("pwned", 0), std::string::npos) << f.path();
}

TEST_F(Browser, AnythingButAWebAddressIsRefused) {
    InstallStandIn();
    const char* addresses[] = {
        "", "example.com", "www.example.com", "ftp://example.com/", "file:///etc/passwd",
        "javascript:alert(1)", "mailto:zib@example.com", "http:/example.com", "-http://example.com",
        " http://example.com", "http://example.com/\nsecond line", "http://example.com/\ttab",
    };
    for (const char* a : addresses) {
        EXPECT_NE(Open(a).find("Browser not opened"), std::string::npos) << a;
        EXPECT_TRUE(NoChildRuns()) << a;
    }
    EXPECT_FALSE(fs::exists(Record));
}

TEST_F(Browser, AMissingXdgOpenIsLogged) {
    fs::create_directories(Scratch / "empty");
    setenv("PATH", (Scratch / "empty").string().c_str(), 1);
    EXPECT_NE(Open("http://example.com/").find("Browser not opened: xdg-open did not start"), std::string::npos);
    EXPECT_TRUE(NoChildRuns());
}

// The game never waits for the browser; ended starts are collected at the next call, and while
// sixteen are still running a new one is refused.
TEST_F(Browser, EndedStartsAreCollectedAndRunningOnesLimited) {
    InstallStandIn(true);
    for (int i = 0; i < 16; i++) EXPECT_EQ(Open("http://example.com/"), "") << i;
    EXPECT_NE(Open("http://example.com/").find("still running"), std::string::npos);

    std::vector<pid_t> pids = RecordedPids(16);
    ASSERT_EQ(pids.size(), 16u);
    std::ofstream(Release).close();
    for (pid_t p : pids) {
        siginfo_t info;
        waitid(P_PID, (id_t)p, &info, WEXITED | WNOWAIT);   // ended, not collected
    }
    EXPECT_EQ(Open("http://example.com/"), "");
    for (pid_t p : pids) EXPECT_EQ(waitpid(p, nullptr, WNOHANG), -1) << "collected by the next call";
}

}  // namespace
