// libFuzzer entry for the readers of the settings and score files. Each input becomes a settings
// file and a score file (either may be missing), the game loads them as at start-up, and every
// value that indexes something must come out in range. The first byte's flags can also give the
// settings a valid user ID and the score file its full length with a stored checksum of 0, the
// two things a fuzzer cannot guess, so that hand-made scores reach the game.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "core/CoreState.h"
#include "game/MyGame.h"

enum InputFlags { NoSettings = 1, NoScores = 2, AcceptScores = 4, ValidUser = 8 };
constexpr int HeaderBytes = 3;   // the flags, then where the settings end (two bytes)
constexpr size_t ScoreBytes = 88404;

static void Put(const std::string& name, const std::string& bytes) {
    FILE* f = fopen(name.c_str(), "wb");
    if (!f) abort();
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

static void SetInt(std::string& bytes, size_t index, int v) {
    if (bytes.size() < 4 * (index + 1)) bytes.resize(4 * (index + 1));
    memcpy(&bytes[4 * index], &v, 4);
}

static bool BindingCode(int code) {
    return code == 0 || (code >= 32 && code <= 348) || (code >= 500 && code < 900 && code % 100 <= 97);
}

static std::string Home;

static void RemoveHome() { std::filesystem::remove_all(Home); }

static void Check(bool ok) {
    if (!ok) __builtin_trap();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Each run saves both files: a folder in memory keeps that quick.
    char folder[] = "/dev/shm/fuzz-saves-XXXXXX";
    char local[] = "fuzz-saves-XXXXXX";
    const char* home = mkdtemp(folder);
    if (!home) home = mkdtemp(local);
    if (!home) abort();
    Home = home;
    atexit(RemoveHome);
    MyGame& g = ThisGame;
    snprintf(g.home, sizeof g.home, "%s", home);
    snprintf(g.GameTitle, sizeof g.GameTitle, "Bumblesquawk Zib - Beta2");
    g.GameNum = 552;
    ASys.InitKeyNames();
    // The loader's log lines would drown the fuzzer's own report.
    if (!freopen("/dev/null", "w", stdout)) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < HeaderBytes) return 0;
    MyGame& g = ThisGame;
    int flags = data[0];
    size_t cut = (data[1] | data[2] << 8) % (size - HeaderBytes + 1);
    std::string settings((const char*)data + HeaderBytes, cut);
    std::string scores((const char*)data + HeaderBytes + cut, size - HeaderBytes - cut);
    if (flags & ValidUser) {
        const int user[3] = {20180305, 90703, 1234567};
        for (int i = 0; i < 3; i++) SetInt(settings, OptUserID + i, user[i]);
        SetInt(settings, OptUserIDCheck, user[0] % 37171 + user[1] % 17021 + user[2] % 53496);
    }
    if (flags & AcceptScores) {
        scores.resize(ScoreBytes);
        SetInt(scores, ScoreBytes / 4 - 1, 0);
    }
    unlink((Home + "/Settings.sav").c_str());
    unlink((Home + "/" + g.ScoreFileName()).c_str());
    if (!(flags & NoSettings)) Put(Home + "/Settings.sav", settings);
    if (!(flags & NoScores)) Put(Home + "/" + g.ScoreFileName(), scores);

    // The start-up defaults, then the load.
    memset(g.Opt, 0, sizeof g.Opt);
    g.Opt[OptSFXVolume] = 7;
    g.Opt[OptMusicVolume] = 7;
    g.Opt[OptInvertY] = 1;
    g.Opt[OptLevelSet] = 1;
    g.FlushKeys();
    g.KeyDefaults();
    g.Load();

    Check(g.Opt[OptLevelSet] >= 1 && g.Opt[OptLevelSet] <= 3);
    Check(g.Opt[OptWorld] >= 0 && g.Opt[OptWorld] <= 2);
    for (int i : {OptSFXVolume, OptMusicVolume, OptOverscan}) Check(g.Opt[i] >= 0 && g.Opt[i] <= 10);
    for (int i : {OptInvertY, OptSwapButtons, OptDebugStats, OptLessMotion}) Check(g.Opt[i] == 0 || g.Opt[i] == 1);
    for (int i = 0; i < 3; i++) Check(g.Opt[OptScoreUserID + i] == g.Opt[OptUserID + i]);
    for (int b = 0; b < 16; b++)
        for (int r = 0; r < 64; r++) {
            int code = g.KeyValue(b, r);
            Check(BindingCode(code));
            g.KeyName(code);
        }
    return 0;
}
