// The backend's shut-down, seen from the libraries: after Close the 32 sources and the effect
// buffers are gone before the context (OpenAL Soft's own log names what a context or device still
// held when it was freed), the context and the device no longer exist, and the window library is
// terminated. The log is switched on for this program alone, before the device opens.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include "BackendSupport.h"
#include "SoundFixtures.h"

using namespace sfx;

namespace {

std::string ReadAll(const char* path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Close, ReleasesTheSourcesTheContextTheDeviceAndTheWindowLibrary) {
    remove("openal.log");
    setenv("ALSOFT_LOGLEVEL", "2", 1);   // warnings: what a freed context or device still held
    setenv("ALSOFT_LOGFILE", "openal.log", 1);
    StartBackendOnce();
    ASSERT_NE(ALctx, nullptr);
    ASSERT_TRUE(ASys.HasWindow());

    // Two effects loaded, one of them playing on a source.
    Write("a.wav", Wav(1, 22050, 16, Tone(16, 1, 2205, 440, 22050, 0.5)));
    ASys.GetWAV(1, "a.wav");
    ASys.GetWAV(2, "a.wav");
    ASys.PlayWAV(1, 1, 1, 0, 1);
    ALCdevice* device = ALdev;
    ALCcontext* context = ALctx;

    testing::internal::CaptureStdout();
    ASys.Close();
    testing::internal::GetCapturedStdout();

    // OpenAL Soft checks a handle against its lists of live ones, so asking about a freed one is
    // safe, as long as the device list is not empty: a second device of the test's own keeps it so.
    ALCdevice* probe = alcOpenDevice(nullptr);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(alcMakeContextCurrent(context), ALC_FALSE) << "the context is destroyed";
    EXPECT_EQ(alcCloseDevice(device), ALC_FALSE) << "the device is closed";
    alcCloseDevice(probe);
    EXPECT_EQ(ALctx, nullptr);
    EXPECT_EQ(ALdev, nullptr);

    // Nothing but the four music buffers, which shut-down leaves to the device, was left over when
    // the context and the device were freed.
    std::string log = ReadAll("openal.log");
    EXPECT_EQ(log.find(" Source"), std::string::npos) << log;
    EXPECT_EQ(log.find("Releasing context"), std::string::npos) << "the device outlived its context: " << log;
    EXPECT_NE(log.find("Deleted 4 Buffers"), std::string::npos) << log;

    EXPECT_FALSE(ASys.HasWindow());
    testing::internal::CaptureStderr();
    EXPECT_EQ(glfwGetPrimaryMonitor(), nullptr);
    EXPECT_EQ(glfwGetError(nullptr), GLFW_NOT_INITIALIZED) << "the window library is terminated";
    testing::internal::GetCapturedStderr();
}

}  // namespace
