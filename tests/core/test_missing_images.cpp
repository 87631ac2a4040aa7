// A picture that is not there is logged once per slot, not on every draw: drawing an empty slot,
// text in a missing font and the grabbed screen before any grab each say so once, and again only
// after the game has asked to fill that slot anew. The core is started without the game.
#include <gtest/gtest.h>
#include "CoreSupport.h"

static VELKCore& Core = TestCore;

class MissingImages : public testing::Test {
protected:
    static void SetUpTestSuite() { StartCoreOnce(); }
    void SetUp() override { ASys.DrawTo = 0; }
};

// How often `line` was logged while `draw` ran `times` times.
static int Logged(const std::string& line, void (*draw)(), int times = 3) {
    testing::internal::CaptureStdout();
    for (int i = 0; i < times; i++) draw();
    std::string out = testing::internal::GetCapturedStdout();
    std::string numbered = "> " + line + "\n";
    int count = 0;
    for (size_t at = out.find(numbered); at != std::string::npos; at = out.find(numbered, at + 1))
        count++;
    return count;
}

TEST_F(MissingImages, EachMissingSlotIsLoggedOnceUntilItIsFilledAgain) {
    auto draw = [] { Core.DrawImg(6, 10, 10); };
    EXPECT_EQ(Logged("Missing Image 6", draw), 1);
    EXPECT_EQ(Logged("Missing Image 6", draw), 0);
    EXPECT_EQ(ASys.DrawTo, 0);

    // A load that fails leaves the slot empty, and the next draw says so again.
    testing::internal::CaptureStderr();
    Core.LoadImg(6, "no such picture", 32);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Logged("Missing Image 6", draw), 1);

    // Other slots and other draw calls keep their own count.
    EXPECT_EQ(Logged("Missing Image 7", [] { Core.DrawBlur(7, 0, 0); }), 1);
    EXPECT_EQ(Logged("Missing Image 8", [] { Core.QuadImg(8, 0, 0, 1, 0, 1, 1, 0, 1, 0); }), 1);

    // A buffer fills the slot: drawn, nothing logged; a number outside the table is every time.
    Core.CreateBuffer(6, 16);
    EXPECT_EQ(Logged("Missing Image 6", draw), 0);
    EXPECT_EQ(ASys.DrawTo, 3);
    EXPECT_EQ(Logged("Missing Image 300", [] { Core.DrawImg(300, 0, 0); }), 3);
}

TEST_F(MissingImages, TextInAMissingFontIsLoggedOnce) {
    Core.SetFont(40);
    EXPECT_EQ(Logged("Missing Image 40", [] { Core.Text(10, 10, "Frame rate", 0); }, 60), 1);
}

TEST_F(MissingImages, TheGrabbedScreenIsMissingOnceBeforeEachGrab) {
    auto draw = [] { Core.DrawBuffer(); };
    ASSERT_LT(ASys.iFrames[102], 0);
    EXPECT_EQ(Logged("Previous Buffer Missing", draw), 1);
    Core.CopyBuffer();
    ASSERT_EQ(ASys.iFrames[102], 1);
    EXPECT_EQ(Logged("Previous Buffer Missing", draw), 0);
    EXPECT_EQ(ASys.DrawTo, 3);
}
