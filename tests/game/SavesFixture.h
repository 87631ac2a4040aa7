// What the tests of the settings and score files share: the game started in the test's scratch
// folder (its home folder), the start-up defaults put back before each test, the two files as
// bytes or ints, and everything one call printed, line by line.
#pragma once

#include <gtest/gtest.h>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include "TestSupport.h"

namespace saves {

namespace fs = std::filesystem;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

constexpr int SettingsBytes = 4496;
constexpr int ScoreBytes = 88404;
inline const char* const SettingsPath = "Settings.sav";

inline std::string ScorePath() { return ThisGame.ScoreFileName(); }

inline bool Exists(const std::string& path) { return fs::exists(path); }

inline std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void PutBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The int at `index` of a file's bytes, and the bytes with that int replaced.
inline int IntAt(const std::string& bytes, int index) {
    int v = 0;
    memcpy(&v, bytes.data() + 4 * index, 4);
    return v;
}
inline void SetInt(std::string& bytes, int index, int v) { memcpy(&bytes[4 * index], &v, 4); }

// Printed text, one entry per line. A numbered log line comes without its number; text printed
// just before it without a line break (the single "A") comes as a line of its own.
inline std::vector<std::string> Lines(const std::string& printed) {
    std::istringstream out(printed);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(out, line)) {
        // A numbered line: spaces, the number, "> ", the text.
        size_t mark = line.find("> ");
        size_t digits = mark;
        while (digits != std::string::npos && digits > 0 && isdigit((unsigned char)line[digits - 1])) digits--;
        if (mark == std::string::npos || digits == mark) {
            lines.push_back(line);
            continue;
        }
        size_t before = line.find_last_not_of(' ', digits - 1);
        if (digits > 0 && before != std::string::npos) lines.push_back(line.substr(0, before + 1));
        lines.push_back(line.substr(mark + 2));
    }
    return lines;
}

// What `run` printed, line by line as above.
inline std::vector<std::string> Printed(const std::function<void()>& run) {
    CaptureStdout();
    run();
    return Lines(GetCapturedStdout());
}

// The settings and bindings the game starts with before it reads its files: no user yet, empty
// scoreboards, the default bindings.
inline void StartupDefaults() {
    MyGame& g = ThisGame;
    memset(g.Opt, 0, sizeof g.Opt);
    g.Opt[OptSFXVolume] = 7;
    g.Opt[OptMusicVolume] = 7;
    g.Opt[OptInvertY] = 1;
    g.Opt[OptLevelSet] = 1;
    memset(g.Scoreboards, 0, sizeof g.Scoreboards);
    g.FlushKeys();
    g.KeyDefaults();
}

// A start an hour and a bit later: a user made now gets another ID than one made before.
inline void NextStartLater() {
    testclock::Wall += 3600;
    testclock::Now += 777;
}

inline void RemoveSaves() {
    for (auto& e : fs::directory_iterator("."))
        if (e.path().extension() == ".sav" || e.path().extension() == ".bak" ||
            e.path().extension() == ".new")
            fs::remove(e.path());
}

}  // namespace saves

class SavesTest : public testing::Test {
protected:
    MyGame& G = ThisGame;

    static void SetUpTestSuite() {
        testclock::Install();
        StartGameOnce();
    }

    void SetUp() override {
        saves::NextStartLater();
        saves::RemoveSaves();
        saves::StartupDefaults();
    }
};
