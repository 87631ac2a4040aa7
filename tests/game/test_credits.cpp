// The credits overlay through the key and pointer state: the default lines, the roll over time
// with its faster pace and its restart, each way of closing it, a key held from the title menu,
// a list filled past its end, and a picture of the roll under way.
#include <GLFW/glfw3.h>
#include "GameFixture.h"
#include "PictureChecks.h"

namespace {

constexpr int TitleCreditsX = 52, TitleY = 504;

class CreditsRoll : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        G.AddDefaultCredits();
        G.MenuCursor = -2;   // the title's Credits button
        Step();
        Tap(GLFW_KEY_Z);
        EXPECT_EQ(G.Overlay, OverlayCredits);
    }
    void TearDown() override {
        G.AddDefaultCredits();
        GameTest::TearDown();
    }

    // The glyphs of credit lines in the last frame: font images drawn larger than the footer's,
    // which come last.
    static int CreditGlyphs() {
        double footer = 0;
        for (int i = 0; i < DrawToRT; i++) {
            const double* c = &DrawR[i * DrawCommandSize];
            if (c[0] == KindImage && c[28] == ImgFont) footer = c[3];
        }
        int n = 0;
        for (int i = 0; i < DrawToRT; i++) {
            const double* c = &DrawR[i * DrawCommandSize];
            if (c[0] == KindImage && c[28] == ImgFont && c[3] > 1.5 * footer) n++;
        }
        return n;
    }
};

TEST_F(CreditsRoll, TheDefaultLinesComeInTheirBlocks) {
    ASSERT_EQ(G.CreditLast, 71);
    int empty = 0, separators = 0;
    std::vector<std::string> headings;
    for (int i = 0; i <= G.CreditLast; i++) {
        const std::string& line = G.CreditLines[i];
        if (line.empty()) empty++;
        if (line == "-=-=-") {
            separators++;
            if (i < G.CreditLast) headings.push_back(G.CreditLines[i + 1]);
        }
    }
    EXPECT_EQ(empty, 17);
    EXPECT_EQ(separators, 7);
    const std::vector<std::string> want = {"Coded In", "Graphics", "Font", "Audio", "Music", "Special Thanks"};
    EXPECT_EQ(headings, want);
    EXPECT_EQ(G.CreditLines[71], "-=-=-");
    EXPECT_EQ(G.CreditLines[1], "");
}

TEST_F(CreditsRoll, TheLinesKeepTheirOrderOfKindsAndThankTheLibrariesInUse) {
    // Each line as a letter: t text, e empty, s separator, h the heading after a separator.
    std::string kinds;
    for (int i = 0; i <= G.CreditLast; i++) {
        const std::string& line = G.CreditLines[i];
        if (line == "-=-=-")
            kinds += 's';
        else if (i > 0 && G.CreditLines[i - 1] == "-=-=-")
            kinds += 'h';
        else
            kinds += line.empty() ? 'e' : 't';
    }
    const std::string want = std::string("tett") + "shtttt" + "shettetettett" + "shettt" + "shetttett" +
                             "shettt" + "shettetettetettetttetttettt" + "s";
    EXPECT_EQ(kinds, want);

    std::string all;
    for (int i = 0; i <= G.CreditLast; i++) all += G.CreditLines[i] + "\n";
    for (const char* library : {"GLFW", "OpenGL", "OpenAL Soft", "libvorbisfile", "lodepng"})
        EXPECT_NE(all.find(library), std::string::npos) << library;
    EXPECT_EQ(all.find("stb_vorbis"), std::string::npos) << "a decoder the program no longer uses";
}

TEST_F(CreditsRoll, TheRollRisesSteadilyFasterWithADirectionAndStartsAgainAfterTheLastLine) {
    G.CreditScroll = 0;
    Step(14);
    EXPECT_EQ(CreditGlyphs(), 0) << "the first line is still below the fade";
    Step(2);
    EXPECT_GT(CreditGlyphs(), 0);
    EXPECT_FLOAT_EQ(G.CreditScroll, -16 * 0.75f);
    EXPECT_NE(ShownText().find("Virtual 800x600"), std::string::npos) << ShownText();
    Hold(GLFW_KEY_DOWN);
    Step(4);
    EXPECT_FLOAT_EQ(G.CreditScroll, -16 * 0.75f - 4 * 2.25f);
    Hold(GLFW_KEY_DOWN, false);

    // 72 lines: the roll starts again once it is below -(71 + 8) x 36 = -2844, which 3792 updates
    // of 0.75 reach but do not pass; the 3,793rd passes it.
    G.CreditScroll = 0;
    Step(3792);
    EXPECT_EQ(G.CreditScroll, -2844);
    Step();
    EXPECT_EQ(G.CreditScroll, 0);
    // Closing and opening again carries on where the roll stood: ten updates and the one that
    // closes it, 11 x 0.75 = 8.25; then the update that opens it again and one more, 9.75.
    Step(10);
    Tap(GLFW_KEY_ESCAPE);
    ASSERT_EQ(G.Overlay, OverlayNone);
    EXPECT_FLOAT_EQ(G.CreditScroll, -8.25f);
    Tap(GLFW_KEY_Z);
    EXPECT_EQ(G.Overlay, OverlayCredits);
    EXPECT_FLOAT_EQ(G.CreditScroll, -9.75f) << "two updates of roll since it opened again";
}

TEST_F(CreditsRoll, EveryConfirmBackOrCancelKeyEscapeEnterOrAPointerClosesIt) {
    struct Case {
        const char* how;
        int key, padButton;
        bool pointer;
    };
    const Case cases[] = {
        {"Button 1", GLFW_KEY_Z, -1, false},          {"Button 2", GLFW_KEY_X, -1, false},
        {"Start", GLFW_KEY_ESCAPE, -1, false},        {"Back", GLFW_KEY_BACKSPACE, -1, false},
        {"Enter", GLFW_KEY_ENTER, -1, false},         {"pad Start", 0, 7, false},
        {"pad Back", 0, 6, false},                    {"pad Button 2", 0, 1, false},
        {"pointer anywhere", 0, -1, true},
    };
    fakeinput::AcceptPad(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        G.Overlay = OverlayCredits;
        Step();
        auto press = [&](bool down) {
            if (c.key) Hold(c.key, down);
            if (c.padButton >= 0) fakeinput::State.pads[0].buttons[c.padButton] = down;
            if (c.pointer) Pointer(620, 90, down);
        };
        ForgetSounds();
        press(true);
        Step();
        EXPECT_EQ(G.Overlay, OverlayNone);
        EXPECT_EQ(LastSound(), SfxConfirm);
        EXPECT_EQ(G.MenuPage, 0);
        EXPECT_EQ(G.GameBreak, 0) << "nothing goes on to the title menu";
        press(false);
        Step();
    }
    // Escape and Enter close it whatever the bindings.
    G.FlushKeys();
    for (int key : {GLFW_KEY_ESCAPE, GLFW_KEY_ENTER}) {
        G.Overlay = OverlayCredits;
        Step();
        Tap(key);
        EXPECT_EQ(G.Overlay, OverlayNone) << "key " << key;
    }
}

TEST_F(CreditsRoll, TheKeyThatOpenedItClosesItOnlyWhenPressedAgain) {
    struct Case {
        const char* how;
        int key, padButton;
    };
    fakeinput::AcceptPad(0);
    for (const Case& c : {Case{"pad Start", 0, 7}, Case{"Button 1", GLFW_KEY_Z, -1}}) {
        SCOPED_TRACE(c.how);
        auto press = [&](bool down) {
            if (c.key) Hold(c.key, down);
            if (c.padButton >= 0) fakeinput::State.pads[0].buttons[c.padButton] = down;
        };
        G.Overlay = OverlayNone;
        G.MenuCursor = -2;
        Step();
        press(true);
        Step(10);
        EXPECT_EQ(G.Overlay, OverlayCredits);
        press(false);
        Step();
        press(true);
        Step();
        EXPECT_EQ(G.Overlay, OverlayNone);
        press(false);
        Step();
    }
}

TEST_F(CreditsRoll, AFullListKeepsItsLinesAndTheRollEndsAfterTheLastOne) {
    for (int i = 0; i < 1100; i++) G.AddCredits("line " + std::to_string(i));
    EXPECT_EQ(G.CreditLast, 1023);
    EXPECT_EQ(G.CreditLines[1023], "line 951");
    EXPECT_EQ(G.CreditScroll, 0) << "every append starts the roll again";
    G.CreditScroll = -(1023 + 8) * 36 + 1;
    Step(2);
    EXPECT_EQ(G.CreditScroll, 0);
    // An empty list draws no lines and starts again once the roll passes -252.
    G.CreditLast = -1;
    G.CreditScroll = -251;
    Step();
    EXPECT_EQ(CreditGlyphs(), 0);
    Step();
    EXPECT_EQ(G.CreditScroll, 0);
}

TEST_F(CreditsRoll, PictureOfTheRollUnderWay) {
    G.CreditScroll = -1300;
    Step(3);
    SaveFrame("credits.png");
    // The roll stands at -1302.25. Worked out by hand: line 32, "Every sound effect", lies 6.25
    // above the centre line (y 294); line 33 29.75 below it (y 330); line 34, 65.75 below, has
    // spread to y 386 and the heading "Audio", 78.25 above, to y 178; the empty line 35 leaves
    // the band between 330 and 386 bare. Glyphs are bright with some of every channel, unlike
    // the web's pure hues and the dim backdrop.
    auto light = [](RGBA p) { return std::min({p.r, p.g, p.b}) > 40 && std::max({p.r, p.g, p.b}) > 170; };
    struct Band {
        const char* line;
        int x0, y, x1, least;
    };
    const Band bands[] = {
        {"Audio", 340, 178, 460, 300},
        {"Every sound effect", 220, 294, 580, 1200},
        {"synthesised", 300, 330, 500, 800},
        {"by our own asset generator", 140, 386, 660, 1700},
    };
    for (const Band& b : bands)
        EXPECT_GT(CountPixels(b.x0, b.y - 8, b.x1, b.y + 8, light), b.least) << b.line;
    EXPECT_EQ(CountPixels(0, 346, 799, 370, light), 0) << "the lines spread apart away from the centre";
    // The footer at the right edge in white: plays at the top, the two sizes at the bottom.
    for (int y : {24, 552, 576}) EXPECT_GT(CountPixels(600, y - 8, 776, y + 8, IsWhite), 120) << y;
    EXPECT_EQ(CountPixels(777, 0, 799, 599, IsWhite), 0) << "right-aligned 24 units from the edge";
}

}  // namespace
