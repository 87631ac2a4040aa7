// The settings file and the score file: everything that outlives a run. Load reads both at
// start-up, judges the score file by the local user ID and the checksum, and writes both back;
// Save writes both whole (the file calls build each beside the old one, then put it in place).
// Relies on the core's file calls, SetKey and KeyValue, the dates, the random generator and
// the six-letter packer.
#include <cstdio>
#include <cstring>
#include "game/MyGame.h"

static const char* const SettingsFile = "Settings.sav";
static const char* const KeptAsideSuffix = ".bak";

constexpr int OptCount = (int)(sizeof(MyGame::Opt) / sizeof(int));
constexpr int SettingsOpts = 100;     // Opt[0..99] live in the settings file, the rest in the score file
constexpr int UserIDParts = 3;
constexpr int ScoreEntries = (int)(sizeof(MyGame::Scoreboards) / sizeof(int));
constexpr int NotStored = -37171;     // what ReadInt gives past the end; this or less was never stored
constexpr int NoScoreFile = 5;        // the stored checksum when no score file could be read
constexpr int LevelSets = 3;

// ---- User ID and checksum ----

// Each copy of the user ID has its own check, the same three moduli in another order.
static int UserIDCheck(const int* opt) {
    const int* id = opt + OptUserID;
    return id[0] % 37171 + id[1] % 17021 + id[2] % 53496;
}

static int ScoreUserIDCheck(const int* opt) {
    const int* id = opt + OptScoreUserID;
    return id[0] % 53496 + id[1] % 37171 + id[2] % 17021;
}

static void CopyID(int* to, const int* from) { memcpy(to, from, UserIDParts * sizeof(int)); }

static void ClearID(int* id) { memset(id, 0, UserIDParts * sizeof(int)); }

static bool SameID(const int* a, const int* b) { return memcmp(a, b, UserIDParts * sizeof(int)) == 0; }

// The score file's checksum over Opt[100..199] and the scoreboards, weighted by the settings'
// user ID and the game number. Stored files were summed with 32-bit ints that wrap and remainders
// that keep the dividend's sign: the sums here wrap as unsigned ints, where wrapping is defined,
// and each remainder is taken of the wrapped value read as signed.
class ScoreSum {
public:
    ScoreSum(const int* opt, int gameNum)
        : a(opt[OptUserID] % 5 + 3), b(opt[OptUserID + 1] % 4 + 4), c(gameNum % 6 + 2), game(gameNum) {}
    void AddOpt(int i, int v) { Add(Weigh(v, b + i, c)); }
    void AddScore(int j, int v) { Add(Weigh(v, c + j, b)); }
    int sum = 0;

private:
    unsigned Weigh(int v, int place, int weight) const {
        return ((unsigned)game + (unsigned)v) * (unsigned)a + (unsigned)place * (unsigned)weight;
    }
    void Add(unsigned t) { sum = (int)(t + (unsigned)sum) % 371653; }
    int a, b, c, game;
};

// ---- Names ----

// The score file is named after the title. A title may hold anything, so the characters that
// would lead out of the home folder ("/", "\" and the dots of "..", counting the dot of ".sav"
// after it) become "_".
std::string MyGame::ScoreFileName() {
    std::string title(GameTitle, strnlen(GameTitle, sizeof GameTitle));
    std::string safe = title;
    for (size_t i = 0; i < title.size(); i++) {
        char prev = i > 0 ? title[i - 1] : '_';
        char next = i + 1 < title.size() ? title[i + 1] : '.';
        if (title[i] == '/' || title[i] == '\\' || (title[i] == '.' && (prev == '.' || next == '.')))
            safe[i] = '_';
    }
    return fstr("Save_%i_%s.sav", GameNum, safe.c_str());
}

// ---- Reading ----

// The codes a binding can hold: none, a key of the window library, or a button or axis of one
// of the pads.
static bool BindingCode(int code) {
    if (code == 0 || (code >= KeySpace && code <= KeyLast)) return true;
    return code >= FirstPadCode && code < PadCode(Pads, 0) && code % PadCodeStride < PadBindableSlots;
}

// Each button's 64 stored rows replace its bindings only when all 64 are there, so a file cut
// inside them leaves that button's defaults whole. Codes that name nothing are skipped.
static void ReadBindings(MyGame& g) {
    for (int b = 0; b < VirtualButtons; b++) {
        int rows[BindingRows];
        bool whole = true;
        for (int& r : rows) {
            r = g.ReadInt();
            if (r <= NotStored) whole = false;
        }
        if (!whole) continue;
        for (int r : rows)
            if (BindingCode(r)) g.SetKey(b, r);
    }
}

static void Clamp(int& v, int lo, int hi) { v = v < lo ? lo : v > hi ? hi : v; }

// Settings that pick a level set, a tile block, a scale or a volume: a file from elsewhere may
// hold anything, and what the game cannot use goes back into its range.
static void ClampSettings(int* opt) {
    if (opt[OptLevelSet] < 1 || opt[OptLevelSet] > LevelSets) opt[OptLevelSet] = 1;
    Clamp(opt[OptWorld], 0, LevelSets - 1);
    Clamp(opt[OptSFXVolume], 0, 10);
    Clamp(opt[OptMusicVolume], 0, 10);
    Clamp(opt[OptOverscan], 0, 10);
    for (int flag : {OptInvertY, OptSwapButtons, OptDebugStats, OptLessMotion})
        if (opt[flag] != 1) opt[flag] = 0;
}

// A fresh user ID: today's date, the time, and a number from the clock and the generator.
static void NewUser(MyGame& g) {
    g.Debuglog("Reset User");
    int* opt = g.Opt;
    int* id = opt + OptUserID;
    id[0] = g.Date_Year() * 10000 + g.Date_Month() * 100 + g.Date_Day();
    id[1] = g.Time_Hour() * 10000 + g.Time_Minute() * 100 + g.Time_Second();
    g.SeedRnd();
    for (int n = 0; n < 100; n++) g.Rnd(10);
    int k = g.Mills() % 1000;
    id[2] = (int)((float)(k * 10000) + g.Rnd(1000, 9999));
    opt[OptUserIDCheck] = UserIDCheck(opt);
}

void MyGame::Load() {
    Debuglog("Load Settings");
    if (ReadFile(SettingsFile)) {
        for (int i = 0; i < SettingsOpts; i++) {
            int v = ReadInt();
            if (v > NotStored) Opt[i] = v;
        }
        ReadBindings(*this);
        CloseFile();
    }
    int* user = Opt + OptUserID;
    int* scoreUser = Opt + OptScoreUserID;
    if (Opt[OptUserIDCheck] != UserIDCheck(Opt)) {
        printf("A");
        fflush(stdout);
        ClearID(user);
    }

    Debuglog("Load Scores");
    int stored = NoScoreFile;
    ScoreSum sum(Opt, GameNum);
    std::string scoreFile = ScoreFileName();
    bool fresh = true;
    if (ReadFile(scoreFile)) {
        fresh = false;
        for (int i = SettingsOpts; i < OptCount; i++) {
            Opt[i] = ReadInt();
            sum.AddOpt(i, Opt[i]);
        }
        for (int j = 0; j < ScoreEntries; j++) {
            Scoreboards[j] = ReadInt();
            sum.AddScore(j, Scoreboards[j]);
        }
        stored = ReadInt();
    }
    int total = sum.sum;
    if (total != stored) {
        ClearID(scoreUser);
        Debuglog("Checksum Error");
    }
    CloseFile();

    if (Opt[OptScoreUserIDCheck] != ScoreUserIDCheck(Opt)) ClearID(scoreUser);
    if (fresh) CopyID(scoreUser, user);
    if (!SameID(scoreUser, user)) total = 0;
    const int noUser[UserIDParts] = {};
    if (SameID(user, noUser)) NewUser(*this);

    if (total != stored) {
        // The scores about to go stay on disk beside the new file, in case they were wanted.
        if (!fresh && CopyFile(scoreFile, scoreFile + KeptAsideSuffix))
            Debuglog(fstr("Old Scores Kept in '%s%s'", scoreFile.c_str(), KeptAsideSuffix));
        Debuglog("Clearing Scoreboard");
        memset(Opt + SettingsOpts, 0, sizeof Opt - SettingsOpts * sizeof Opt[0]);
        memset(Scoreboards, 0, sizeof Scoreboards);
    }
    CopyID(scoreUser, user);
    Opt[OptScoreUserIDCheck] = ScoreUserIDCheck(Opt);
    ClampSettings(Opt);

    Debuglog(fstr("User ID '%s'", Strip(SixDigitString(user[0], user[1], user[2])).c_str()));
    Save();
}

// ---- Writing ----

void MyGame::Save() {
    int opened = WriteFile(SettingsFile);
    for (int i = 0; i < SettingsOpts; i++) WriteInt(Opt[i]);
    for (int b = 0; b < VirtualButtons; b++)
        for (int r = 0; r < BindingRows; r++) WriteInt(KeyValue(b, r));
    if (!CloseFile() || !opened) Debuglog(fstr("Save Failed - %s", SettingsFile));

    ScoreSum sum(Opt, GameNum);
    std::string scoreFile = ScoreFileName();
    opened = WriteFile(scoreFile);
    for (int i = SettingsOpts; i < OptCount; i++) {
        WriteInt(Opt[i]);
        sum.AddOpt(i, Opt[i]);
    }
    for (int j = 0; j < ScoreEntries; j++) {
        WriteInt(Scoreboards[j]);
        sum.AddScore(j, Scoreboards[j]);
    }
    WriteInt(sum.sum);
    if (!CloseFile() || !opened) Debuglog(fstr("Save Failed - %s", scoreFile.c_str()));
}
