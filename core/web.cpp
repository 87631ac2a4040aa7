// The game's title, the scramble keyword with its table and the text scrambler, the browser,
// the web request with its escaping of the data it sends, and the user's login name. The
// request and the name come from the backend; the browser is xdg-open, started without a shell.
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include "core/VELKCore.h"
#include "core/CoreState.h"

namespace {

constexpr int ScrambleCodes = 92;   // the scrambler's alphabet: codes 32..123
constexpr int ScrambleFirst = 32;
constexpr int BrowserStartsMax = 16;   // xdg-open runs still being waited for

pid_t BrowserStarts[BrowserStartsMax];

// The remainder kept in 0..91 whatever the sign, so a keyword with bytes above 127 still
// gives table entries and codes inside the alphabet.
int WrapCode(long long v) { return (int)(((v % ScrambleCodes) + ScrambleCodes) % ScrambleCodes); }

// Runs the keyword's running key over s: each position adds (direction 1) or takes away
// (direction -1) the sum of the table entries so far. Characters outside the alphabet count as
// spaces.
std::string RunKey(const char (&table)[64], const std::string& s, int direction) {
    std::string out(s.size(), ' ');
    int run = 0;
    for (size_t i = 0; i < s.size(); i++) {
        int c = (signed char)s[i] - ScrambleFirst;
        if (c < 0 || c >= ScrambleCodes) c = 0;
        run = WrapCode((long long)(signed char)table[i % sizeof table] + run);
        out[i] = (char)(WrapCode(c + direction * run) + ScrambleFirst);
    }
    return out;
}

// The escape codes of the characters a request's data may not carry as they are.
struct Escape {
    char c;
    const char* code;
};
const Escape Escapes[] = {
    {'&', "*!A!*"}, {'\\', "*!B!*"}, {'\'', "*!C!*"}, {'`', "*!D!*"}, {'"', "*!E!*"},
    {'/', "*!F!*"}, {'>', "*!G!*"}, {'#', "*!H!*"}, {'^', "*!I!*"}, {'{', "*!J!*"},
    {'}', "*!K!*"}, {'<', "*!L!*"}, {'|', "*!M!*"}, {'%', "*!P!*"}, {'?', "*!Q!*"},
    {'+', "*!R!*"}, {'$', "*!S!*"}, {',', "*!T!*"}, {' ', "*!U!*"}};

std::string EscapeData(const std::string& data) {
    std::string out;
    for (char ch : data) {
        const char* code = nullptr;
        for (const Escape& e : Escapes)
            if (e.c == ch) code = e.code;
        if (code) out += code;
        else if ((signed char)ch > 0) out += ch;
    }
    return out;
}

// Only web pages go to the browser: xdg-open would open any file or program's address too.
bool IsWebAddress(const std::string& a) {
    for (unsigned char b : a)
        if (b < 32 || b == 127) return false;
    return strncasecmp(a.c_str(), "http://", 7) == 0 || strncasecmp(a.c_str(), "https://", 8) == 0;
}

// Forgets the xdg-open runs that have ended; returns a free place for the next, or -1.
int FreeBrowserStart() {
    int place = -1;
    for (int i = 0; i < BrowserStartsMax; i++) {
        if (BrowserStarts[i] > 0 && waitpid(BrowserStarts[i], nullptr, WNOHANG) != 0) BrowserStarts[i] = 0;
        if (BrowserStarts[i] == 0 && place < 0) place = i;
    }
    return place;
}

// The browser starts with every signal at its default and none blocked, as from a desktop: the
// game ignores SIGPIPE for its log, and a browser that kept that would write on into a closed
// pipe. (The game's files it never sees: every one of them is opened close-on-exec.)
void FreshSignals(posix_spawnattr_t& attr) {
    posix_spawnattr_init(&attr);
    sigset_t signals;
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attr, &signals);
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attr, &signals);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

}  // namespace

// ---- Title and keyword ----

void VELKCore::SetTitle(std::string title) { snprintf(GameTitle, sizeof GameTitle, "%s", title.c_str()); }

std::string VELKCore::GetTitle() { return GameTitle; }

void VELKCore::SetKeyword(std::string key) {
    snprintf(GameKey, sizeof GameKey, "%s", key.c_str());
    Rescramble();
}

// ---- Scrambler ----

void VELKCore::Rescramble() {
    size_t len = strlen(GameKey);
    if (len == 0 || GameNum <= 0) return;
    for (int i = 0; i < (int)sizeof GameScramble; i++)
        GameScramble[i] = (char)WrapCode((long long)(signed char)GameKey[i % len] + i + GameNum);
}

std::string VELKCore::ScrambleTxt(std::string s) { return RunKey(GameScramble, s, 1); }

std::string VELKCore::UnscrambleTxt(std::string s) { return RunKey(GameScramble, s, -1); }

// ---- Browser ----

void VELKCore::OpenBrowser(std::string address) {
    if (!IsWebAddress(address)) {
        Debuglog("Browser not opened: only http:// and https:// addresses are opened");
        return;
    }
    int place = FreeBrowserStart();
    if (place < 0) {
        Debuglog("Browser not opened: earlier starts are still running");
        return;
    }
    char program[] = "xdg-open";
    char* argv[] = {program, &address[0], nullptr};
    pid_t pid = 0;
    posix_spawnattr_t fresh;
    FreshSignals(fresh);
    int err = posix_spawnp(&pid, program, nullptr, &fresh, argv, environ);
    posix_spawnattr_destroy(&fresh);
    if (err != 0) {
        Debuglog(fstr("Browser not opened: xdg-open did not start (%s)", strerror(err)));
        return;
    }
    BrowserStarts[place] = pid;
}

// ---- Web request and user name ----

std::string VELKCore::GetURL(std::string host, std::string path, std::string data) {
    ASys.URLData(host, path + EscapeData(data));
    return ASys.URLGrabbed;
}

std::string VELKCore::MyName() { return ASys.SystemUsername(); }
