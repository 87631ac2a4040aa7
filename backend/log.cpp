// The backend's console: the numbered log line every numbered message of the program goes
// through, the backend's one formatting buffer, and the line on standard error that names a
// file that failed and why. Relies on the C runtime's console output only, so every other
// backend file can log without depending on the window's code.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "backend/BackendState.h"

int DebugMessages = 0;
char TempstrSys[1024];

void VELKSys::Debuglog(const char* text) {
    DebugMessages++;
    printf("% 8i> %s\n", DebugMessages, text);
    fflush(stdout);
}

char* VELKSys::fstrSys(const char* format, ...) {
    memset(TempstrSys, 0, sizeof TempstrSys);
    va_list args;
    va_start(args, format);
    vsnprintf(TempstrSys, sizeof TempstrSys, format, args);
    va_end(args);
    return TempstrSys;
}

// One line on standard error per file that failed, beside whatever numbered line the caller
// logs: the numbered lines say little, and a player or a tester needs the file and the reason.
void ReportFileFailure(const char* action, const char* path, const char* reason) {
    fprintf(stderr, "Could not %s %s: %s\n", action, path && path[0] ? path : "(no file name)",
            reason && reason[0] ? reason : "unknown reason");
    fflush(stderr);
}
