// The asset generator itself: two runs into two fresh folders write the same bytes, the same
// bytes as the build put beside the game, and every file the loader and the play ask for.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {
    "entplain.png", "VELKLogo.png", "icons.png",    "particles.png", "options.png",  "menu.png",
    "logo.png",     "plr-32.png",   "tiles-32.png", "bg-32.png",     "obj-32.png",   "audio/01.wav",
    "audio/02.wav", "audio/03.wav", "audio/04.wav", "audio/05.wav",  "audio/06.wav", "audio/95.wav",
    "audio/98.wav", "audio/99.wav", "audio/pages.ogg",
};

std::vector<char> Bytes(const fs::path& p) {
    std::vector<char> b;
    FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return b;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
    std::fclose(f);
    return b;
}

// Runs the generator into dir; its exit status.
int Generate(const fs::path& dir) {
    std::string cmd = std::string("\"") + VELK_ASSETGEN + "\" \"" + dir.string() + "\"";
    return std::system(cmd.c_str());
}

TEST(AssetFiles, TwoRunsWriteTheSameBytes) {
    // The test runs in its own scratch folder.
    fs::path a = fs::absolute("run-a"), b = fs::absolute("run-b");
    fs::remove_all(a), fs::remove_all(b);
    ASSERT_EQ(Generate(a), 0);
    ASSERT_EQ(Generate(b), 0);
    for (const char* name : kFiles) {
        SCOPED_TRACE(name);
        std::vector<char> first = Bytes(a / name);
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == Bytes(b / name));
        EXPECT_TRUE(first == Bytes(fs::path(VELK_TEST_DATA) / name)) << "the build's copy differs";
    }
    // Nothing beyond the listed files: the build lists exactly these as its outputs.
    int count = 0;
    for (const auto& e : fs::recursive_directory_iterator(a)) count += e.is_regular_file();
    EXPECT_EQ(count, static_cast<int>(sizeof kFiles / sizeof kFiles[0]));
    fs::remove_all(a), fs::remove_all(b);
}

TEST(AssetFiles, RefusesAFolderItCannotMake) {
    // A path under a regular file cannot become a folder.
    fs::path blocker = fs::absolute("not-a-folder");
    fs::remove_all(blocker);   // whatever an interrupted run left there
    FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_NE(Generate(blocker / "data"), 0);
    fs::remove(blocker);
}

}  // namespace
