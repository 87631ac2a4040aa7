// The core's web request: the data text escaped and appended to the path, the payload handed
// back, against a real server on the loopback interface; and the user's login name.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include "HttpServer.h"
#include "core/CoreState.h"
#include "core/VELKCore.h"

namespace {

VELKCore Core;

const std::string Reply = "HTTP/1.1 200 OK\r\n\r\n[-\r\nData-]thanks[-\r\nEnd-]";

// The request line the server saw for GetURL(path, data), and the text GetURL returned.
std::string RequestLine(const std::string& path, const std::string& data, std::string* result = nullptr) {
    httpserver::Server server;
    server.pieces = {Reply};
    server.Start();
    ASys.URLPort = server.port;
    std::string got = Core.GetURL("127.0.0.1", path, data);
    if (result) *result = got;
    std::string request = server.Finish();
    return request.substr(0, request.find("\r\n"));
}

TEST(GetURL, EscapesTheDataAndReturnsThePayload) {
    struct Case { std::string data, sent; } cases[] = {
        {"", "GET /score.php?d= HTTP/1.1"},
        {"a b&c/d\xe9", "GET /score.php?d=a*!U!*b*!A!*c*!F!*d HTTP/1.1"},
        {"&\\'`\"/>#^{}<|%?+$, ",
         "GET /score.php?d=*!A!**!B!**!C!**!D!**!E!**!F!**!G!**!H!**!I!**!J!**!K!**!L!**!M!**!P!**!Q!*"
         "*!R!**!S!**!T!**!U!* HTTP/1.1"},
        {"Zib-9_=~!*()[];:@.", "GET /score.php?d=Zib-9_=~!*()[];:@. HTTP/1.1"},
        {"caf\xc3\xa9 \xff", "GET /score.php?d=caf*!U!* HTTP/1.1"},
        {"a\x7f" "b", "GET /score.php?d=a\x7f" "b HTTP/1.1"},
    };
    for (auto& c : cases) {
        std::string result;
        EXPECT_EQ(RequestLine("score.php?d=", c.data, &result), c.sent) << c.data;
        EXPECT_EQ(result, "thanks");
    }
}

TEST(GetURL, AnEmptyDataTextSendsThePathUnchanged) {
    EXPECT_EQ(RequestLine("a/b?c=d&e", ""), "GET /a/b?c=d&e HTTP/1.1");
}

TEST(GetURL, ControlBytesInTheDataNeverReachTheRequest) {
    ASys.URLGrabbed = "earlier";
    std::string result;
    EXPECT_EQ(RequestLine("p?d=", "x\r\nX-Injected: 1", &result), "") << "nothing was sent";
    EXPECT_EQ(result, "earlier") << "the previous reply stays";
}

TEST(MyName, IsTheAccountNameOfThisUser) {
    std::string expected;
    if (FILE* id = popen("id -un", "r")) {
        char line[300] = "";
        if (fgets(line, sizeof line, id)) expected = line;
        pclose(id);
    }
    if (!expected.empty() && expected.back() == '\n') expected.pop_back();
    ASSERT_FALSE(expected.empty()) << "id -un gave no name to compare with";
    EXPECT_EQ(Core.MyName(), expected);
}

}  // namespace
