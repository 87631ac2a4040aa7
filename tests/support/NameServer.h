// A name server of the tests' own for the web request's name lookup, and the private view of the
// machine's name files that points this process at it. The server is a thread on a loopback
// address of this process's own, port 53: it answers names starting "slow." with 127.0.0.1 after
// a delay, holds the queries for names starting "silent." unanswered until told to let them go
// (or until it stops, so no lookup of the C library stays stuck after a test), and keeps a TCP
// listener whose connections it never reads. Every other name gets "no such name".
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace nameserver {

// A loopback address made from the process id, so test programs running side by side never
// want the same port 53 (process ids stay below 2^22 on Linux).
inline std::string Address() {
    unsigned id = (unsigned)getpid();
    return "127." + std::to_string(64 | ((id >> 16) & 63)) + "." + std::to_string((id >> 8) & 255) + "." +
           std::to_string(id & 255);
}

// Gives this process (and every thread it starts later) a mount namespace of its own in which
// /etc/resolv.conf names only the test server (one try, a 30 s time-out, so a lookup that nobody
// answers stays stuck far past any deadline under test) and /etc/hosts holds the given lines.
// The mounts are made private first, so nothing reaches the machine's own view. Needs root.
// Returns what failed, or "" when the view is in place.
inline std::string UsePrivateNames(const std::string& hostsLines) {
    const std::string resolv = "nameserver " + Address() + "\noptions timeout:30 attempts:1\n";
    const std::string files[2][2] = {{"resolv.conf", resolv}, {"hosts", hostsLines}};
    for (auto& f : files) {
        FILE* out = fopen(f[0].c_str(), "wb");
        if (!out) return "cannot write " + f[0];
        fwrite(f[1].data(), 1, f[1].size(), out);
        fclose(out);
    }
    if (unshare(CLONE_NEWNS) != 0) return "unshare(CLONE_NEWNS) refused";
    if (mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0) return "cannot make / private";
    char here[4096];
    if (!getcwd(here, sizeof here)) return "no working folder";
    for (auto& f : files) {
        std::string from = std::string(here) + "/" + f[0], onto = "/etc/" + f[0];
        if (mount(from.c_str(), onto.c_str(), "none", MS_BIND, nullptr) != 0) return "cannot bind " + onto;
    }
    return "";
}

class Server {
public:
    int slowMs = 0;   // how long a "slow." name waits for its answer

    // Binds the UDP and TCP sockets and starts answering; false when the address cannot be had.
    bool Start() {
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(53);
        inet_pton(AF_INET, Address().c_str(), &addr.sin_addr);
        udp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        tcp = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        setsockopt(tcp, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (bind(udp, (sockaddr*)&addr, sizeof addr) != 0 || bind(tcp, (sockaddr*)&addr, sizeof addr) != 0 ||
            listen(tcp, 16) != 0 || pipe2(wake, O_CLOEXEC) != 0)
            return false;
        worker = std::thread([this] { Serve(); });
        return true;
    }

    // Answers every held query with "no such name", and every later one at once.
    void Release() { Tell('r'); }

    // Lets the held queries go and ends the server.
    void Stop() {
        if (worker.joinable()) {
            Tell('s');
            worker.join();
        }
        for (int* fd : {&udp, &tcp, &wake[0], &wake[1]}) {
            if (*fd >= 0) close(*fd);
            *fd = -1;
        }
    }

    ~Server() { Stop(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Query {
        std::vector<unsigned char> bytes;
        sockaddr_in from;
        Clock::time_point due;   // when a slow query is answered
    };
    enum { NoError = 0, NoSuchName = 3 };

    int udp = -1, tcp = -1, wake[2] = {-1, -1};
    std::thread worker;

    void Tell(char what) {
        if (write(wake[1], &what, 1) != 1) perror("name server");
    }

    void Serve() {
        std::vector<Query> slow, held;
        bool released = false;
        for (;;) {
            int wait = -1;   // until a query or a word from the test, or the next slow answer
            for (auto& q : slow) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(q.due - Clock::now()).count();
                left = std::max<long long>(left, 0);
                if (wait < 0 || left < wait) wait = (int)left;
            }
            pollfd fds[2] = {{udp, POLLIN, 0}, {wake[0], POLLIN, 0}};
            poll(fds, 2, wait);
            for (size_t i = 0; i < slow.size();) {
                if (Clock::now() < slow[i].due) {
                    i++;
                    continue;
                }
                Answer(slow[i], NoError);
                slow.erase(slow.begin() + (long)i);
            }
            if (fds[1].revents) {
                char what = 's';
                if (read(wake[0], &what, 1) != 1) what = 's';
                released = true;
                for (auto& q : held) Answer(q, NoSuchName);
                held.clear();
                if (what == 's') return;
            }
            if (!fds[0].revents) continue;
            Query q;
            q.bytes.resize(512);
            socklen_t len = sizeof q.from;
            ssize_t n = recvfrom(udp, q.bytes.data(), q.bytes.size(), 0, (sockaddr*)&q.from, &len);
            if (n < 12) continue;
            q.bytes.resize((size_t)n);
            std::string name = NameOf(q.bytes);
            if (name.rfind("silent.", 0) == 0 && !released) held.push_back(q);
            else if (name.rfind("slow.", 0) == 0) {
                q.due = Clock::now() + std::chrono::milliseconds(slowMs);
                slow.push_back(q);
            } else Answer(q, NoSuchName);
        }
    }

    // The dotted name of a query's question; "" when it runs past the end.
    static std::string NameOf(const std::vector<unsigned char>& b) {
        std::string name;
        size_t at = 12;
        while (at < b.size() && b[at] != 0) {
            size_t len = b[at++];
            if (at + len > b.size()) return "";
            if (!name.empty()) name += '.';
            name.append((const char*)&b[at], len);
            at += len;
        }
        return name;
    }

    // Sends the reply to one query: the question again and, with NoError for an address query,
    // one answer record naming 127.0.0.1.
    void Answer(const Query& q, int code) {
        const std::vector<unsigned char>& b = q.bytes;
        size_t end = 12;
        while (end < b.size() && b[end] != 0) end += 1 + b[end];
        end += 5;   // the closing zero, the type and the class
        if (end > b.size()) return;
        bool address = b[end - 4] == 0 && b[end - 3] == 1;
        bool record = code == NoError && address;
        std::vector<unsigned char> r(b.begin(), b.begin() + (long)end);
        r[2] = (unsigned char)(0x84 | (b[2] & 0x01));   // a reply, authoritative, recursion as asked
        r[3] = (unsigned char)(0x80 | code);            // recursion available, the result code
        r[4] = 0, r[5] = 1, r[6] = 0, r[7] = record ? 1 : 0;
        r[8] = r[9] = r[10] = r[11] = 0;
        if (record) {
            const unsigned char rr[] = {0xc0, 12, 0, 1, 0, 1, 0, 0, 0, 0, 0, 4, 127, 0, 0, 1};
            r.insert(r.end(), rr, rr + sizeof rr);
        }
        sendto(udp, r.data(), r.size(), 0, (const sockaddr*)&q.from, sizeof q.from);
    }
};

}  // namespace nameserver
