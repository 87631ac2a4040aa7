// The end of a run: the backend closes audio before the window, then the run time and the
// farewell lines follow, the run time in minutes and two-digit seconds.
#include <gtest/gtest.h>
#include <string>
#include "CoreSupport.h"

namespace {

VELKCore& G = TestCore;

TEST(Shutdown, ClosesInOrderAndPrintsTheRunTime) {
    testclock::Install();
    StartCoreOnce();
    struct Case { int ms; const char* runtime; } cases[] = {
        {125000, "Runtime : 2:05\n"}, {59900, "Runtime : 0:59\n"}, {3600000, "Runtime : 60:00\n"}};
    for (auto& c : cases) {
        testclock::Now = GameStartTime + c.ms;
        testing::internal::CaptureStdout();
        G.Terminate();
        std::string out = testing::internal::GetCapturedStdout();
        size_t audio = out.find("> Closing OpenAL Audio\n");
        size_t gl = out.find("> Closing OpenGL Window\n");
        size_t runtime = out.find(c.runtime);
        ASSERT_NE(audio, std::string::npos);
        ASSERT_NE(gl, std::string::npos);
        ASSERT_NE(runtime, std::string::npos) << out;
        EXPECT_LT(audio, gl);
        EXPECT_LT(gl, runtime);
        EXPECT_EQ(out.substr(runtime + strlen(c.runtime)),
                  "Farewell happy gamer\n-=-=-=-=-=-=-=-=-\n\n");
    }
    EXPECT_FALSE(ASys.HasWindow());
}

}  // namespace
