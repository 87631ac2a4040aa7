// The web request and the login name: one HTTP GET over an IPv4 TCP connection, keeping only the
// text the server puts between the data and end delimiters, and the user's login name from the
// password database. The only code that touches sockets. The request blocks the game's thread,
// so every wait on the network, the name lookup included, ends at one deadline (URLTimeout); the
// lookup itself runs on the C library's lookup thread (getaddrinfo_a) so that it can be left.
#include <cerrno>
#include <cstring>
#include <ctime>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>
#include "backend/BackendState.h"

namespace {

const std::string DataDelimiter = "[-\r\nData-]";
const std::string EndDelimiter = "[-\r\nEnd-]";
constexpr int ReceiveSize = 10000;         // bytes one receive takes at most
constexpr size_t PayloadMax = 1 << 20;     // a reply keeps at most 1 MiB of payload
constexpr int PortMax = 65535;
constexpr int LoginNameMax = 256;          // characters of a login name
constexpr int PasswordRecordSize = 4096;   // room for one password database entry
constexpr long long LookupLookMs = 5;      // how often a waiting request looks at its lookup

char webBuffer[ReceiveSize];

// Bytes the reply reader looks at: printable ASCII (and 127), carriage return and line feed.
bool IsTextByte(unsigned char b) { return (b >= 32 && b <= 127) || b == '\r' || b == '\n'; }

// A control byte would end the request line or a header early and let the caller's text write
// headers of its own, so such a host or path is never sent. DEL (127) ends nothing and counts as
// text here, as it does in a reply.
bool HasControlByte(const std::string& s) {
    for (unsigned char b : s)
        if (b < 32) return true;
    return false;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

long long NowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

// Waits until the socket is ready for the given events or the deadline has passed.
bool WaitFor(int fd, short events, long long deadline) {
    for (;;) {
        long long left = deadline - NowMs();
        if (left <= 0) return false;
        pollfd p = {fd, events, 0};
        int ready = poll(&p, 1, (int)left);
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// ---- Name lookup ----
// The C library may go on writing into a lookup after the request has given up on it, so each
// lookup's record stays in this table until the library has let go of it: a later request finds
// it finished, frees its answer and takes the place again. The table bounds how many abandoned
// lookups can pile up behind a name server that never answers.
// A waiting request looks at its lookup every few milliseconds instead of sleeping in
// gai_suspend: when gai_suspend gives up just as the library finishes one of the lookups it
// waits on, it leaves its wait record linked to that lookup, and the library then writes through
// it into a stack frame that is gone (glibc 2.36, seen as crashes under load).

struct NameLookup {
    gaicb request;
    addrinfo hints;
    char host[NI_MAXHOST];
    bool busy;
};
NameLookup Lookups[VELKSys::URLLookups];

// Frees every lookup the library is done with: one it has finished and taken off its queue, or
// one still waiting in the queue, which is cancelled since its request has already ended.
void FinishOffLookups() {
    for (NameLookup& l : Lookups) {
        if (!l.busy || gai_cancel(&l.request) == EAI_NOTCANCELED) continue;
        if (l.request.ar_result) freeaddrinfo(l.request.ar_result);
        l.busy = false;
    }
}

// Sleeps one look's worth, never past the deadline; false once the deadline has passed.
bool PauseBefore(long long deadline) {
    long long left = deadline - NowMs();
    if (left <= 0) return false;
    timespec pause = {0, (long)(left < LookupLookMs ? left : LookupLookMs) * 1000000};
    nanosleep(&pause, nullptr);
    return true;
}

// A free place for a new lookup. While every place holds a lookup that is still running, waits
// for one of them to end, until the deadline; nullptr when none came free in time.
NameLookup* FreeLookup(long long deadline) {
    for (;;) {
        FinishOffLookups();
        for (NameLookup& l : Lookups)
            if (!l.busy) return &l;
        if (!PauseBefore(deadline)) return nullptr;
    }
}

// The host's first IPv4 address, found before the deadline. A numeric address is read at once; a
// name goes to the library's lookup thread, and a lookup still running at the deadline is left
// to finish on its own.
bool FindAddress(const std::string& host, long long deadline, sockaddr_in& addr) {
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0) {
        bool ok = found != nullptr;
        if (ok) memcpy(&addr, found->ai_addr, sizeof addr);
        freeaddrinfo(found);
        return ok;
    }
    if (host.size() >= NI_MAXHOST) return false;   // longer than any name the resolver takes
    NameLookup* l = FreeLookup(deadline);
    if (!l) return false;
    hints.ai_flags = 0;
    l->hints = hints;
    memcpy(l->host, host.c_str(), host.size() + 1);
    l->request = gaicb{};
    l->request.ar_name = l->host;
    l->request.ar_request = &l->hints;
    gaicb* start[] = {&l->request};
    if (getaddrinfo_a(GAI_NOWAIT, start, 1, nullptr) != 0) return false;
    l->busy = true;
    while (gai_error(&l->request) == EAI_INPROGRESS)
        if (!PauseBefore(deadline)) break;
    bool ok = gai_error(&l->request) == 0 && l->request.ar_result;
    if (ok) memcpy(&addr, l->request.ar_result->ai_addr, sizeof addr);
    FinishOffLookups();
    return ok;
}

// ---- Connection ----

// Opens a TCP connection to addr, waiting at most until the deadline; -1 when it fails.
int ConnectBefore(const sockaddr_in& addr, long long deadline) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int done = connect(fd, (const sockaddr*)&addr, sizeof addr);
    if (done != 0 && errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline)) {
        int err = 0;
        socklen_t len = sizeof err;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) done = 0;
    }
    if (done != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void SendAll(int fd, const std::string& request, long long deadline) {
    size_t sent = 0;
    while (sent < request.size() && WaitFor(fd, POLLOUT, deadline)) {
        ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += (size_t)n;
    }
}

// Reads one received chunk. The search state lives for this chunk only: the payload is what
// follows a data delimiter up to the first end delimiter after it, both within the chunk, and
// a data delimiter without an end delimiter keeps the rest of the chunk. Each delimiter is
// matched as it completes, so an end delimiter before the data delimiter is never taken.
// Returns false once the payload is full.
bool ReadChunk(const char* data, size_t n, std::string& payload) {
    enum { BeforeData, InPayload, AfterEnd } state = BeforeData;
    std::string website_HTML;
    for (size_t i = 0; i < n && state != AfterEnd; i++) {
        unsigned char b = (unsigned char)data[i];
        if (!IsTextByte(b)) continue;
        website_HTML += (char)b;
        if (state == InPayload) {
            if (payload.size() >= PayloadMax) return false;
            payload += (char)b;
            if (EndsWith(website_HTML, EndDelimiter)) {
                state = AfterEnd;
                payload.resize(payload.size() - EndDelimiter.size());
            }
        } else if (EndsWith(website_HTML, DataDelimiter)) {
            state = InPayload;
        }
    }
    return true;
}

}  // namespace

// ---- HTTP GET ----

void VELKSys::URLData(std::string host, std::string path) {
    if (HasControlByte(host) || HasControlByte(path) || URLPort < 1 || URLPort > PortMax) {
        Debuglog("Web request refused: control bytes in the host or path, or no such port");
        return;
    }
    long long deadline = NowMs() + URLTimeout;
    std::string request = "GET /" + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";

    sockaddr_in addr;
    if (!FindAddress(host, deadline, addr)) return;
    addr.sin_port = htons((uint16_t)URLPort);

    int fd = ConnectBefore(addr, deadline);
    URLGrabbed.clear();
    if (fd < 0) {
        printf("Could not connect");
        fflush(stdout);
        return;
    }
    SendAll(fd, request, deadline);
    while (WaitFor(fd, POLLIN, deadline)) {
        ssize_t got = recv(fd, webBuffer, sizeof webBuffer, 0);
        if (got <= 0 || !ReadChunk(webBuffer, (size_t)got, URLGrabbed)) break;
    }
    close(fd);
}

// ---- Login name ----

std::string VELKSys::SystemUsername() {
    passwd entry;
    passwd* found = nullptr;
    char record[PasswordRecordSize];
    if (getpwuid_r(getuid(), &entry, record, sizeof record, &found) == 0 && found && found->pw_name)
        return std::string(found->pw_name, strnlen(found->pw_name, LoginNameMax));
    char name[LoginNameMax + 1];
    if (getlogin_r(name, sizeof name) == 0) return std::string(name, strnlen(name, LoginNameMax));
    return "";
}
