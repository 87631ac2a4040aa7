// Opening a web page: xdg-open started with the address as its one argument, never through a
// shell, and only for http:// and https:// addresses; it inherits none of the game's files and
// starts with the signals as a fresh program has them. A stand-in xdg-open first on PATH records
// the arguments it was given (one "[...]" line each, after the count) and its process id, or
// what it inherited.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include "core/VELKCore.h"

namespace fs = std::filesystem;

namespace {

VELKCore Core;

const fs::path Scratch = fs::current_path();
const fs::path Record = Scratch / "xdg-open.rec";
const fs::path Release = Scratch / "release";
const fs::path Inherited = Scratch / "inherited.rec";

std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The signal mask of a status line of /proc ("SigIgn:\t...", "SigBlk:\t..."), standard signals
// 1..31 only: the C library keeps two signals above them for itself.
unsigned long StandardSignals(const std::string& status, const std::string& key) {
    size_t at = status.find(key + ":");
    if (at == std::string::npos) return ~0ul;
    return std::stoul(status.substr(at + key.size() + 1), nullptr, 16) & 0x7ffffffful;
}

// The signals as the game leaves them for its own run: SIGPIPE ignored for its log, and here
// SIGUSR1 blocked as well; both put back afterwards.
class GameSignals {
public:
    GameSignals() {
        oldPipe = signal(SIGPIPE, SIG_IGN);
        sigset_t usr1;
        sigemptyset(&usr1);
        sigaddset(&usr1, SIGUSR1);
        sigprocmask(SIG_BLOCK, &usr1, &oldMask);
    }
    ~GameSignals() {
        signal(SIGPIPE, oldPipe);
        sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    }

private:
    void (*oldPipe)(int);
    sigset_t oldMask;
};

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

    // A stand-in that records what it inherited: its open descriptors with what each leads to,
    // and its ignored and blocked signals, read with the shell's own builtins so that nothing
    // else runs in between.
    void InstallInheritanceStandIn() {
        fs::create_directories(Scratch / "bin");
        std::ofstream script(Scratch / "bin" / "xdg-open");
        script << "#!/bin/sh\n"
               << "{ while read -r key value; do\n"
               << "    case $key in SigIgn:|SigBlk:) echo \"$key $value\";; esac\n"
               << "  done < /proc/$$/status\n"
               << "  ls -l /proc/$$/fd/\n"
               << "} > '" << Inherited.string() << "'\n";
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

// The file channel may hold a file open while a page is opened; the browser gets no part of it,
// and neither the ignored SIGPIPE (a browser that writes to a closed pipe must end) nor the
// game's blocked signals.
TEST_F(Browser, TheBrowserInheritsNoFileAndDefaultSignals) {
    InstallInheritanceStandIn();
    snprintf(Core.home, sizeof Core.home, "%s", Scratch.c_str());
    std::ofstream(Scratch / "read.sav") << "kept";
    struct Case {
        const char* name;
        std::function<int()> open;
        const char* file;
    } cases[] = {
        {"a file being written", [] { return Core.WriteFile("written.sav"); }, "written.sav"},
        {"a file being read", [] { return Core.ReadFile("read.sav"); }, "read.sav"},
    };
    GameSignals game;
    for (auto& c : cases) {
        fs::remove(Inherited);
        ASSERT_EQ(c.open(), 1) << c.name;
        EXPECT_EQ(Open("http://example.com/"), "") << c.name;
        ASSERT_GT(waitpid(-1, nullptr, 0), 0) << c.name;
        Core.CloseFile();
        std::string inherited = Text(Inherited);
        ASSERT_NE(inherited.find("SigBlk"), std::string::npos) << c.name << ": the stand-in ran";
        EXPECT_EQ(inherited.find(c.file), std::string::npos) << c.name << "\n" << inherited;
        EXPECT_EQ(StandardSignals(inherited, "SigIgn"), 0ul) << c.name << "\n" << inherited;
        EXPECT_EQ(StandardSignals(inherited, "SigBlk"), 0ul) << c.name << "\n" << inherited;
    }
}

}  // namespace
