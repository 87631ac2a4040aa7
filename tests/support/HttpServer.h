// A real HTTP server on the loopback interface for the tests of the web request: a thread with a
// listening socket that takes one connection, records the request up to its blank line and
// sends a scripted reply, piece by piece (with a pause between pieces when told to), then closes
// the connection (or, when told to, keeps it open until the client goes). It stops early once the
// client has gone. The program under test stays on its one thread.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

namespace httpserver {

// One recv of the web request takes at most this many bytes, so a piece of exactly this size
// ends a chunk whatever the timing: the pieces of Chunk() split a reply where a case needs it.
constexpr size_t ChunkSize = 10000;

// head, then header filler, then tail: exactly one chunk. The filler sits in a header line, so
// it never holds a delimiter.
inline std::string Chunk(const std::string& head, const std::string& tail) {
    const std::string open = "X-Pad: ", close = "\r\n";
    size_t fill = ChunkSize - head.size() - tail.size() - open.size() - close.size();
    return head + open + std::string(fill, 'p') + close + tail;
}

class Server {
public:
    std::vector<std::string> pieces;   // the reply, sent piece by piece
    bool holdOpen = false;             // keep the connection until the client closes it
    int gapMs = 0;                     // pause before each piece after the first
    int port = 0;

    // Listens on 127.0.0.1 at a free port and starts serving one connection.
    void Start() {
        listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, (sockaddr*)&addr, sizeof addr);
        listen(listener, 1);
        socklen_t len = sizeof addr;
        getsockname(listener, (sockaddr*)&addr, &len);
        port = ntohs(addr.sin_port);
        worker = std::thread([this] { Serve(); });
    }

    // Waits for the server to end and gives the request bytes it read ("" when none came).
    std::string Finish() {
        shutdown(listener, SHUT_RDWR);   // wakes an accept that no client will answer
        if (worker.joinable()) worker.join();
        close(listener);
        return request;
    }

    ~Server() {
        if (worker.joinable()) Finish();
    }

private:
    int listener = -1;
    std::thread worker;
    std::string request;

    void Serve() {
        int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, (size_t)n);
        }
        for (size_t i = 0; i < pieces.size(); i++) {
            if (i > 0 && gapMs > 0 && ClientGone(fd, gapMs)) break;
            if (!SendPiece(fd, pieces[i])) break;
        }
        if (holdOpen) {
            while (recv(fd, buf, sizeof buf, 0) > 0) {
            }
        }
        close(fd);
    }

    // Waits up to ms for the client; true when it has closed the connection meanwhile (it sends
    // nothing after its request).
    static bool ClientGone(int fd, int ms) {
        pollfd p = {fd, POLLIN, 0};
        return poll(&p, 1, ms) != 0;
    }

    static bool SendPiece(int fd, const std::string& p) {
        size_t sent = 0;
        while (sent < p.size()) {
            ssize_t n = send(fd, p.data() + sent, p.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += (size_t)n;
        }
        return true;
    }
};

}  // namespace httpserver
