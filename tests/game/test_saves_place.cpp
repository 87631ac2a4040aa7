// Where the settings and score files land and what happens when they cannot: files that are links
// stay links with their targets written, a file the player could not write in place is kept and
// the failed save said, and a disk that was full takes the next save once there is room again.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include "Nobody.h"
#include "SavesFixture.h"

namespace {

using namespace saves;

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Files beside a save that a failed or cut-short write would leave.
int HalfMade(const std::string& folder) {
    int n = 0;
    for (auto& e : fs::directory_iterator(folder)) n += e.path().extension() == ".new";
    return n;
}

// The game's files in another home folder for one test; the scratch folder's home afterwards.
class OtherHome : public SavesTest {
protected:
    void SetUp() override {
        SavesTest::SetUp();
        fs::remove_all("place");
        fs::create_directory("place");
    }
    void TearDown() override { snprintf(G.home, sizeof G.home, "."); }
    void UseHome(const char* folder) { snprintf(G.home, sizeof G.home, "%s", folder); }
};

// A player who keeps the saves elsewhere (a folder of their own, synced, backed up) links them
// into the home folder; the links stay and the files they lead to are written, the first time too.
TEST_F(OtherHome, SavesThatAreLinksStayLinks) {
    fs::create_directories("place/home");
    fs::create_directories("place/kept");
    const std::string settingsLink = "place/home/" + std::string(SettingsPath);
    const std::string scoreLink = "place/home/" + ScorePath();
    const std::string scoreFile = fs::absolute("place/kept/scores").string();
    fs::create_symlink("../kept/settings", settingsLink);
    fs::create_symlink(scoreFile, scoreLink);
    UseHome("place/home");

    Printed([&] { G.Load(); });
    G.Opt[OptSFXVolume] = 2;
    G.Scoreboards[20] = 4321;
    G.Save();
    int user = G.Opt[OptUserID + 2];

    for (auto& link : {settingsLink, scoreLink}) EXPECT_TRUE(fs::is_symlink(link)) << link;
    EXPECT_EQ(fs::read_symlink(settingsLink), "../kept/settings");
    EXPECT_EQ(fs::read_symlink(scoreLink), scoreFile);
    EXPECT_EQ(Bytes("place/kept/settings").size(), (size_t)SettingsBytes);
    EXPECT_EQ(Bytes(scoreFile).size(), (size_t)ScoreBytes);
    EXPECT_EQ(HalfMade("place/home") + HalfMade("place/kept"), 0);

    StartupDefaults();
    std::vector<std::string> lines = Printed([&] { G.Load(); });
    EXPECT_FALSE(Has(lines, "Checksum Error"));
    EXPECT_EQ(G.Opt[OptSFXVolume], 2);
    EXPECT_EQ(G.Scoreboards[20], 4321);
    EXPECT_EQ(G.Opt[OptUserID + 2], user);
}

// A file the player could not write in place (made read-only, or another user's) is kept as it
// is though the home folder would let it be replaced; the save says so and still writes the other
// file. The game runs as an unprivileged player in a child process: root is stopped by no
// permission bit.
TEST_F(OtherHome, AFileThePlayerCouldNotWriteIsKept) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the files to other users";
    Printed([&] { G.Load(); });
    const std::string settings = Bytes(SettingsPath), scores = Bytes(ScorePath());
    struct Case {
        const char* name;
        bool settingsKept;   // else the score file is the one that stays
        mode_t mode;
        uid_t owner;
    } cases[] = {
        {"settings made read-only", true, 0444, NobodyID},
        {"score file another user's", false, 0644, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("place/home");
        fs::create_directory("place/home");
        ASSERT_EQ(chown("place/home", NobodyID, NobodyID), 0);
        const std::string settingsFile = "place/home/" + std::string(SettingsPath);
        const std::string scoreFile = "place/home/" + ScorePath();
        const std::string kept = c.settingsKept ? settingsFile : scoreFile;
        for (auto& f : {settingsFile, scoreFile}) {
            PutBytes(f, f == settingsFile ? settings : scores);
            ASSERT_EQ(chown(f.c_str(), NobodyID, NobodyID), 0);
        }
        ASSERT_EQ(chown(kept.c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(chmod(kept.c_str(), c.mode), 0);

        ASSERT_EQ(AsNobody("place/child.log", [&] {
                      UseHome("place/home");
                      StartupDefaults();
                      G.Load();
                      G.Opt[OptSFXVolume] = 2;
                      G.Scoreboards[20] = 4321;
                      G.Save();
                      return 0;
                  }),
                  0);
        std::vector<std::string> lines = Lines(Bytes("place/child.log"));
        std::string keptName = c.settingsKept ? SettingsPath : ScorePath();
        std::string savedName = c.settingsKept ? ScorePath() : SettingsPath;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error Writing File"), 2) << "at start-up and after";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Save Failed - " + keptName), 2);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Save Failed - " + savedName), 0);

        EXPECT_EQ(Bytes(kept), c.settingsKept ? settings : scores);
        struct stat st;
        ASSERT_EQ(stat(kept.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_uid, c.owner);
        if (c.settingsKept) {
            EXPECT_EQ(IntAt(Bytes(scoreFile), 100 + 20), 4321);
        } else {
            EXPECT_EQ(IntAt(Bytes(settingsFile), OptSFXVolume), 2);
        }
        EXPECT_EQ(HalfMade("place/home"), 0);
    }
}

// A small disk of its own: a tmpfs (its size in `options`) on `folder`, in a mount namespace of
// this thread alone (the game's files are all written from it), gone when the test ends.
class SmallDisk {
public:
    SmallDisk(const char* folder, const char* options) : at(folder) {
        mounted = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                  mount("smalldisk", folder, "tmpfs", 0, options) == 0;
    }
    ~SmallDisk() {
        if (mounted) umount2(at, MNT_DETACH);
    }
    bool mounted;

private:
    const char* at;
};

// Fills the disk under `folder` but for about `room` bytes, with one file.
void FillBut(const std::string& folder, size_t room) {
    int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    static const char block[4096] = {};
    off_t size = 0;
    for (ssize_t n; (n = write(fd, block, sizeof block)) > 0;) size += n;
    ASSERT_EQ(ftruncate(fd, size > (off_t)room ? size - (off_t)room : 0), 0);
    close(fd);
}

// A full disk makes a save fail and keeps the old files whole; once there is room again within
// the same run, the next save writes both files, and the start after takes them.
TEST_F(OtherHome, ASaveWorksAgainOnceAFullDiskHasRoom) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small disk";
    SmallDisk disk("place", "size=256k");
    ASSERT_TRUE(disk.mounted) << strerror(errno);
    UseHome("place");
    Printed([&] { G.Load(); });
    const std::string settingsFile = "place/" + std::string(SettingsPath), scoreFile = "place/" + ScorePath();
    struct Case {
        const char* name;
        size_t room;
        bool settingsFail;   // the score file, ten times larger, always fails here
    } cases[] = {
        {"full", 0, true},
        {"room for the settings file alone", 16 * 1024, false},
    };
    int score = 1000;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Printed([&] { G.Save(); });
        const std::string settings = Bytes(settingsFile), scores = Bytes(scoreFile);
        FillBut("place", c.room);
        G.Opt[OptSFXVolume] = c.settingsFail ? 1 : 2;
        G.Scoreboards[20] = ++score;
        std::vector<std::string> failed = Printed([&] { G.Save(); });
        EXPECT_EQ(Has(failed, "Save Failed - " + std::string(SettingsPath)), c.settingsFail);
        EXPECT_TRUE(Has(failed, "Save Failed - " + ScorePath()));
        EXPECT_TRUE(Has(failed, "Error Writing File"));
        if (c.settingsFail) {
            EXPECT_EQ(Bytes(settingsFile), settings);
        } else {
            EXPECT_EQ(IntAt(Bytes(settingsFile), OptSFXVolume), 2);
        }
        EXPECT_EQ(Bytes(scoreFile), scores);
        EXPECT_EQ(HalfMade("place"), 0);

        fs::remove("place/filler");
        std::vector<std::string> saved = Printed([&] { G.Save(); });
        EXPECT_FALSE(Has(saved, "Error Writing File"));
        EXPECT_EQ(IntAt(Bytes(scoreFile), 100 + 20), score);
        StartupDefaults();
        std::vector<std::string> next = Printed([&] { G.Load(); });
        EXPECT_FALSE(Has(next, "Checksum Error"));
        EXPECT_EQ(G.Opt[OptSFXVolume], c.settingsFail ? 1 : 2);
        EXPECT_EQ(G.Scoreboards[20], score);
    }
}

}  // namespace
