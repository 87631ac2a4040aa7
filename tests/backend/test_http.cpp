// The HTTP GET request against a real server on the loopback interface: the request bytes, the
// payload between the delimiters, the text-byte filter (DEL is text), chunk by chunk reading,
// the refusals, failed connections, the one deadline of the whole request and the payload's cap.
#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include "HttpServer.h"
#include "backend/VELK_glfw3.h"

namespace {

VELKSys Web;

const std::string Head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
const std::string Data = "[-\r\nData-]";
const std::string End = "[-\r\nEnd-]";

// A request to the server, with what the console showed meanwhile.
std::string Fetch(httpserver::Server& server, const std::string& host, const std::string& path,
                  std::string* console = nullptr) {
    server.Start();
    Web.URLPort = server.port;
    testing::internal::CaptureStdout();
    Web.URLData(host, path);
    std::string out = testing::internal::GetCapturedStdout();
    if (console) *console = out;
    return server.Finish();
}

// Payload of a reply sent as the given pieces.
std::string PayloadOf(std::vector<std::string> pieces) {
    httpserver::Server server;
    server.pieces = pieces;
    Fetch(server, "127.0.0.1", "");
    return Web.URLGrabbed;
}

// A loopback port that refuses connections (bound, not listening), or one that never answers
// them: it listens with its queue already full, so the kernel drops every further attempt.
class DeadPort {
public:
    int port = 0;

    explicit DeadPort(bool silent) {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, (sockaddr*)&addr, sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, (sockaddr*)&addr, &len);
        port = ntohs(addr.sin_port);
        if (!silent) return;
        listen(fd, 0);
        for (int& f : fillers) {
            f = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            connect(f, (sockaddr*)&addr, sizeof addr);
        }
    }

    ~DeadPort() {
        for (int f : fillers)
            if (f >= 0) close(f);
        close(fd);
    }

private:
    int fd = -1;
    int fillers[2] = {-1, -1};
};

class Http : public testing::Test {
protected:
    void SetUp() override {
        Web.URLGrabbed = "";
        Web.URLTimeout = 10000;
    }
};

TEST_F(Http, SendsTheRequestLineHostAndCloseHeader) {
    struct Case { const char* host; const char* path; const char* sent; } cases[] = {
        {"127.0.0.1", "scores/top.php?set=2", "GET /scores/top.php?set=2 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                              "Connection: close\r\n\r\n"},
        {"localhost", "", "GET / HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n"},
        {"127.0.0.1", "a\x7f" "b", "GET /a\x7f" "b HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"},
    };
    for (auto& c : cases) {
        httpserver::Server server;
        server.pieces = {Head + Data + "ok" + End};
        EXPECT_EQ(Fetch(server, c.host, c.path), c.sent) << c.host << " " << c.path;
        EXPECT_EQ(Web.URLGrabbed, "ok") << c.host << " " << c.path;
    }
}

TEST_F(Http, KeepsTheTextBetweenTheDelimitersOfOneChunk) {
    struct Case { const char* what; std::string reply; std::string payload; } cases[] = {
        {"three letters", Head + "[-\r\nData-]abc[-\r\nEnd-]", "abc"},
        {"line breaks stay", Head + Data + "one\r\ntwo\nthree\r" + End + "after", "one\r\ntwo\nthree\r"},
        {"tab, control and high bytes go", Head + Data + "a\tb\x01" "c\x1b" "d\x80\xe9\xff" "e" + End,
         "abcde"},
        {"a dropped byte inside the end delimiter", Head + Data + "xy[-\r\nEn\td-]tail", "xy"},
        {"DEL is text and stays", Head + Data + "a\x7f" "b" + End, "a\x7f" "b"},
        {"DEL inside the data delimiter spoils it", Head + "[-\r\nDa\x7fta-]abc" + End, ""},
        {"DEL inside the end delimiter spoils it", Head + Data + "ab[-\r\nEn\x7f" "d-]cd",
         "ab[-\r\nEn\x7f" "d-]cd"},
        {"headers never taken, even holding an end delimiter",
         "HTTP/1.1 200 OK\r\nX-Note: [-\r\nEnd-] Data abc\r\n\r\n" + Data + "abc" + End, "abc"},
        {"no data delimiter", Head + "abc" + End, ""},
        {"no end delimiter keeps the rest of the chunk", Head + Data + "abc\r\n", "abc\r\n"},
        {"only the first payload of a chunk", Head + Data + "a" + End + Data + "b" + End, "a"},
    };
    for (auto& c : cases) EXPECT_EQ(PayloadOf({c.reply}), c.payload) << c.what;
}

// Each piece of Chunk() is one receive: the delimiters are looked for inside one chunk only.
TEST_F(Http, ReadsEachChunkOnItsOwn) {
    using httpserver::Chunk;
    struct Case { const char* what; std::vector<std::string> pieces; std::string payload; } cases[] = {
        {"data delimiter split across chunks", {Chunk(Head, "[-\r\nDa"), "ta-]abc" + End}, ""},
        {"end delimiter in the next chunk", {Chunk(Head, Data + "abc"), "def" + End}, "abc"},
        {"end delimiter split across chunks", {Chunk(Head, Data + "abc[-\r"), "\nEnd-]def"}, "abc[-\r"},
        {"a later chunk with a payload of its own", {Chunk(Head, Data + "abc"), "x" + Data + "def" + End},
         "abcdef"},
        {"both payloads whole", {Chunk(Head, Data + "ab" + End), Data + "cd" + End + "z"}, "abcd"},
    };
    for (auto& c : cases) EXPECT_EQ(PayloadOf(c.pieces), c.payload) << c.what;
}

TEST_F(Http, AHostThatDoesNotResolveKeepsThePreviousPayload) {
    EXPECT_EQ(PayloadOf({Head + Data + "old" + End}), "old");
    httpserver::Server server;
    std::string console;
    EXPECT_EQ(Fetch(server, "no-such-host.invalid", "x", &console), "") << "nothing is sent";
    EXPECT_EQ(console, "");
    EXPECT_EQ(Web.URLGrabbed, "old");
}

TEST_F(Http, ARefusedConnectionSaysSoAndEndsEmpty) {
    DeadPort closedPort(false);
    Web.URLGrabbed = "old";
    Web.URLPort = closedPort.port;
    testing::internal::CaptureStdout();
    Web.URLData("127.0.0.1", "x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not connect");
    EXPECT_EQ(Web.URLGrabbed, "");
}

// Whatever way the connection fails, the payload of the reply before it is gone.
TEST_F(Http, AFailedConnectionLeavesNoEarlierReplyBehind) {
    struct Case { const char* what; bool silent; bool server; const char* console; } cases[] = {
        {"refused", false, false, "Could not connect"},
        {"never answered", true, false, "Could not connect"},
        {"closed without a reply", false, true, ""},
    };
    for (auto& c : cases) {
        ASSERT_EQ(PayloadOf({Head + Data + "earlier" + End}), "earlier");
        Web.URLTimeout = 300;
        DeadPort dead(c.silent);
        httpserver::Server server;   // with no pieces: reads the request and closes
        if (c.server) server.Start();
        Web.URLPort = c.server ? server.port : dead.port;
        testing::internal::CaptureStdout();
        Web.URLData("127.0.0.1", "x");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console) << c.what;
        EXPECT_EQ(Web.URLGrabbed, "") << c.what;
        Web.URLTimeout = 10000;
    }
}

TEST_F(Http, ControlBytesInHostOrPathAreNeverSent) {
    EXPECT_EQ(PayloadOf({Head + Data + "old" + End}), "old");
    struct Case { std::string host, path; } cases[] = {
        {"127.0.0.1", "a HTTP/1.1\r\nX-Injected: 1\r\n\r\nGET /b"},
        {"127.0.0.1\r\nX-Injected: 1", "a"},
        {"127.0.0.1", std::string("a\0b", 3)},
        {"127.0.0.1", "a\tb"},
    };
    for (auto& c : cases) {
        httpserver::Server server;
        server.pieces = {Head + Data + "new" + End};
        std::string console;
        EXPECT_EQ(Fetch(server, c.host, c.path, &console), "") << c.path;
        EXPECT_NE(console.find("Web request refused"), std::string::npos) << c.path;
        EXPECT_EQ(Web.URLGrabbed, "old") << c.path;
    }
}

TEST_F(Http, AServerThatNeverClosesEndsAtTheTimeOut) {
    httpserver::Server server;
    server.pieces = {Head + Data + "abc" + End};
    server.holdOpen = true;
    Web.URLTimeout = 300;
    auto start = std::chrono::steady_clock::now();
    Fetch(server, "127.0.0.1", "");
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(Web.URLGrabbed, "abc");
    EXPECT_GE(took.count(), 290);
    EXPECT_LT(took.count(), 5000);
}

// One deadline for the whole request, not one per wait: a server that keeps the connection alive
// with a byte every two seconds for half a minute is cut off at ten seconds.
TEST_F(Http, ATricklingServerIsCutOffAtTenSeconds) {
    httpserver::Server server;
    server.pieces = {Head + Data + "a"};
    for (int i = 0; i < 15; i++) server.pieces.push_back("b");
    server.gapMs = 2000;
    auto start = std::chrono::steady_clock::now();
    Fetch(server, "127.0.0.1", "");
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(took.count(), 9900);
    EXPECT_LT(took.count(), 15000) << "each wait had ten seconds of its own";
    EXPECT_EQ(Web.URLGrabbed, "a") << "later chunks without a data delimiter add nothing";
}

// Three mebibytes go out with a data delimiter every hundred bytes: a busy machine may split the
// stream into receives anywhere, and each receive loses at most the text before its first
// delimiter, so well over a mebibyte always arrives as payload.
TEST_F(Http, ThePayloadStopsAtOneMebibyte) {
    const size_t cap = 1 << 20;
    std::vector<std::string> pieces;
    std::string chunk;
    while (chunk.size() < httpserver::ChunkSize) chunk += Data + std::string(100 - Data.size(), 'x');
    for (size_t sent = 0; sent < 3 * cap; sent += chunk.size()) pieces.push_back(chunk);
    EXPECT_EQ(PayloadOf(pieces).size(), cap);
}

}  // namespace
