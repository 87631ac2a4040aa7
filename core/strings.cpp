// The formatting ring Tempstr, the log calls and the string helpers built on the ring.
// Every formatted text goes into the next of the 30 slots; a pointer into a slot stays valid
// until the ring has been used 30 more times. Formatting is bounded by the slot size.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "core/VELKCore.h"
#include "core/CoreState.h"

int TempstrUse = 0;

static const char* const MissingField = "-=+=-";

// One use of the ring: the next slot, emptied.
static char* NextSlot(VELKCore& core) {
    TempstrUse = (TempstrUse + 1) % 30;
    core.Tempstr[TempstrUse][0] = 0;
    return core.Tempstr[TempstrUse];
}

char* VELKCore::fstr(const char* format, ...) {
    char* slot = NextSlot(*this);
    va_list args;
    va_start(args, format);
    vsnprintf(slot, sizeof Tempstr[0], format, args);
    va_end(args);
    return slot;
}

void VELKCore::tstr(const char* format, ...) {
    char* slot = NextSlot(*this);
    va_list args;
    va_start(args, format);
    vsnprintf(slot, sizeof Tempstr[0], format, args);
    va_end(args);
}

// ---- Log calls ----

int VELKCore::Print(const char* t) {
    ASys.Debuglog(t);
    return 1;
}
int VELKCore::Debuglog(const char* t) { return Print(t); }
int VELKCore::DebugLog(const char* t) { return Print(t); }
int VELKCore::Debug(const char* t) { return Print(t); }

char* VELKCore::nth(int n) {
    if (n == 1 || (n > 20 && n % 10 == 1)) return fstr("%dst", n);
    if (n == 2 || (n > 20 && n % 10 == 2)) return fstr("%dnd", n);
    if (n == 3 || (n > 20 && n % 10 == 3)) return fstr("%drd", n);
    return fstr("%dth", n);
}

// ---- String helpers ----

std::string VELKCore::iniLeft(std::string s) {
    size_t eq = s.find('=');
    if (eq == std::string::npos) return MissingField;
    return fstr("%.*s", (int)eq, s.c_str());
}

std::string VELKCore::iniRight(std::string s) {
    size_t eq = s.find('=');
    if (eq == std::string::npos) return MissingField;
    return fstr("%s", s.c_str() + eq + 1);
}

std::string VELKCore::Trim(std::string s) {
    int start = 50000, end = 0;
    for (int i = 0; i < (int)s.size(); i++) {
        if ((signed char)s[i] > 32) {
            if (i < start) start = i;
            if (i > end) end = i;
        }
    }
    if (start > end) return "";
    return fstr("%.*s", end - start + 1, s.c_str() + start);
}

std::string VELKCore::Mid(std::string s, int start, int n) {
    int len = (int)s.size();
    if (start < 0) start = 0;
    if (start > len || n <= 0) return "";
    return fstr("%.*s", n, s.c_str() + start);
}

std::string VELKCore::Left(std::string s, int n) {
    if (n < 0 || n > (int)s.size()) n = (int)s.size();
    return fstr("%.*s", n, s.c_str());
}

std::string VELKCore::Right(std::string s, int n) {
    int len = (int)s.size();
    if (n < 0) n = 0;
    if (n > len) n = len;
    return fstr("%s", s.c_str() + len - n);
}

// The field is never wider than 1023 characters less the text; a text over 1023 characters is
// not clamped, and the formatting then stops at the slot's end.
static unsigned int PadWidth(const std::string& s, unsigned int n) {
    unsigned int room = 1023u - (unsigned int)s.size();
    if (room < n) n = room;
    if (n > 16383u) n = 16383u;
    return n;
}

std::string VELKCore::LeftPad(std::string s, unsigned int n, char c) {
    n = PadWidth(s, n);
    char* fill = NextSlot(*this);
    memset(fill, c, n);
    fill[n] = 0;
    tstr("%s%s", s.c_str(), fill);
    return fstr("%.*s", (int)n, Tempstr[TempstrUse]);
}

std::string VELKCore::RightPad(std::string s, unsigned int n, char c) {
    n = PadWidth(s, n);
    char* fill = NextSlot(*this);
    memset(fill, c, n);
    fill[n] = 0;
    tstr("%s%s", fill, s.c_str());
    const char* both = Tempstr[TempstrUse];
    size_t len = strlen(both);
    return fstr("%s", both + (len > n ? len - n : 0));
}

std::string VELKCore::Strip(std::string s) {
    char* slot = NextSlot(*this);
    size_t out = 0;
    for (char ch : s) {
        if (out >= sizeof Tempstr[0] - 1) break;
        if (ch != ' ') slot[out++] = ch;
    }
    slot[out] = 0;
    return slot;
}

std::string VELKCore::Split(std::string s, char sep, int n) {
    int count = 0, start = 0, end = 0, len = (int)s.size();
    for (int i = 0; i < len; i++) {
        if (s[i] == sep || i == len - 1) {
            count++;
            end = i + (i == len - 1 ? 1 : 0);
            if (count == n) return fstr("%.*s", end - start, s.c_str() + start);
            start = i + 1;
        }
    }
    return MissingField;
}

int VELKCore::SplitCount(std::string s, char sep) {
    int count = 1;
    for (char ch : s)
        if (ch == sep) count++;
    return count;
}
