// Running a piece of a test as the unprivileged user 65534, in a child process. The tests run as
// root, whom no permission bit stops, so a file made read-only or owned by another user only
// shows what it does to a player from inside such a child.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <functional>

constexpr unsigned NobodyID = 65534;   // the user and group "nobody"

// Runs `body` as user and group 65534 with no other groups (a test run by another user than root
// runs it as that user), its standard output going to the file `log`; gives what body returned,
// or -1 when the child could not be set up or did not end by itself.
inline int AsNobody(const char* log, const std::function<int()>& body) {
    fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        if (!freopen(log, "w", stdout)) _exit(120);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(NobodyID) != 0 || setuid(NobodyID) != 0))
            _exit(121);
        int result = body();
        fflush(stdout);
        _exit(result);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    int result = WEXITSTATUS(status);
    return result >= 120 ? -1 : result;
}
