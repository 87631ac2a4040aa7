// The web request's name lookup against a name server of the test's own: a server that never
// answers cannot hold the request past its deadline, the lookup's time counts against the same
// deadline as the rest of the request, lookups left behind are finished off once their answers
// come, and a host from the hosts file reaches the Host header byte for byte. The process sees
// its own resolv.conf and hosts file through a private mount namespace, which needs root.
#include <gtest/gtest.h>
#include <dirent.h>
#include <chrono>
#include <string>
#include "HttpServer.h"
#include "NameServer.h"
#include "backend/VELK_glfw3.h"

namespace {

VELKSys Web;

const std::string Reply = "HTTP/1.1 200 OK\r\n\r\n[-\r\nData-]abc[-\r\nEnd-]";
const std::string DelHost = "zib\x7fhost.test";

int ThreadsOfThisProcess() {
    int threads = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') threads++;
        closedir(d);
    }
    return threads;
}

// Every test of this program runs with the private name files in place. At the end it waits for
// the C library's lookup threads to finish and go, so the leak check at exit sees no lookup
// still half done.
class PrivateNames : public testing::Environment {
public:
    void SetUp() override {
        std::string failed = nameserver::UsePrivateNames("127.0.0.1 localhost\n127.0.0.1 " + DelHost + "\n");
        ASSERT_EQ(failed, "") << "the name lookup tests need a mount namespace of their own (run as root)";
    }
    void TearDown() override {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ThreadsOfThisProcess() > 1 && std::chrono::steady_clock::now() < until) usleep(20000);
        EXPECT_EQ(ThreadsOfThisProcess(), 1) << "a lookup thread of the C library never ended";
    }
};
testing::Environment* const Names = testing::AddGlobalTestEnvironment(new PrivateNames);

class Lookup : public testing::Test {
protected:
    nameserver::Server names;

    void SetUp() override {
        ASSERT_TRUE(names.Start()) << "no name server on " << nameserver::Address() << " port 53";
        Web.URLGrabbed = "old";
        Web.URLTimeout = 10000;
    }

    // Milliseconds one request took, with what the console showed meanwhile.
    long long TimedRequest(const std::string& host, std::string* console = nullptr) {
        testing::internal::CaptureStdout();
        auto start = std::chrono::steady_clock::now();
        Web.URLData(host, "");
        auto took = std::chrono::steady_clock::now() - start;
        std::string out = testing::internal::GetCapturedStdout();
        if (console) *console = out;
        return std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
    }
};

TEST_F(Lookup, ANameServerThatNeverAnswersEndsTheRequestAtItsDeadline) {
    Web.URLTimeout = 1000;
    std::string console;
    long long took = TimedRequest("silent.zib.test", &console);
    EXPECT_GE(took, 950);
    EXPECT_LT(took, 4000) << "the lookup held the request past its deadline";
    EXPECT_EQ(console, "");
    EXPECT_EQ(Web.URLGrabbed, "old") << "a host without an address leaves the last payload";
}

TEST_F(Lookup, TheLookupCountsAgainstTheSameDeadline) {
    names.slowMs = 1500;
    httpserver::Server server;
    server.pieces = {Reply};
    server.holdOpen = true;
    server.Start();
    Web.URLPort = server.port;
    Web.URLTimeout = 2500;
    long long took = TimedRequest("slow.zib.test");
    EXPECT_NE(server.Finish(), "") << "the answer came in time and the request was sent";
    EXPECT_EQ(Web.URLGrabbed, "abc");
    EXPECT_GE(took, 2450);
    EXPECT_LT(took, 3700) << "the receive waited its own 2.5 s after the 1.5 s lookup";
}

// Fills every place for a lookup left behind and one request more, which waits for a place until
// its own deadline; once the name server answers the held lookups, their places serve again.
TEST_F(Lookup, AbandonedLookupsAreFinishedOffOnceTheNameServerAnswers) {
    Web.URLTimeout = 200;
    for (int i = 0; i <= VELKSys::URLLookups; i++) {
        long long took = TimedRequest("silent." + std::to_string(i) + ".zib.test");
        EXPECT_LT(took, 3000) << "request " << i;
        EXPECT_EQ(Web.URLGrabbed, "old") << "request " << i;
    }
    names.Release();
    httpserver::Server server;
    server.pieces = {Reply};
    server.Start();
    Web.URLPort = server.port;
    Web.URLTimeout = 10000;
    TimedRequest("slow.zib.test");
    EXPECT_NE(server.Finish(), "");
    EXPECT_EQ(Web.URLGrabbed, "abc") << "a place for the lookup came free";
}

TEST_F(Lookup, ADelInTheHostReachesTheHostHeader) {
    httpserver::Server server;
    server.pieces = {Reply};
    server.Start();
    Web.URLPort = server.port;
    TimedRequest(DelHost);
    EXPECT_EQ(server.Finish(), "GET / HTTP/1.1\r\nHost: " + DelHost + "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(Web.URLGrabbed, "abc");
}

}  // namespace
