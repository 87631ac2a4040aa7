// The title page and the level-set list driven through the key and pointer state: the highlight
// along the four title buttons, Start into the list, choosing a set, back to the title, Escape,
// swapped confirm and cancel, pointer presses, the list's key repeat, the scoreboard panel's
// restarts, the logo with less motion, and pictures of both pages to look at.
#include <GLFW/glfw3.h>
#include "GameFixture.h"
#include "PictureChecks.h"

namespace {

constexpr int KeyConfirm = GLFW_KEY_Z;   // Button 1
constexpr int KeyCancel = GLFW_KEY_X;    // Button 2
constexpr int TitleStartX = 400, TitleQuitX = 240, TitleOptionsX = 748, TitleCreditsX = 52;
constexpr int TitleY = 504;              // the title buttons' centres in an 800 x 600 window
constexpr int ListX = 228;               // centre of the level-set bars

class Menu : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        G.GameBreak = 0;
        G.MenuCursor = 0;
        G.Opt[OptLevelSet] = 1;
        G.Opt[OptSwapButtons] = 0;
        G.Opt[OptLessMotion] = 0;
        G.LogoZoom = 1;
    }
    void TearDown() override {
        G.GameBreak = 0;
        GameTest::TearDown();
    }

    // Opens the level-set list from the title page and lets the list settle with every key up.
    static void OpenList() {
        Tap(KeyConfirm);
        ASSERT_EQ(ThisGame.MenuPage, 1);
        Step(30);
    }

    // A pointer press at (x, y) seen by one update, then the release seen by the next.
    static void Click(float x, float y) {
        Pointer(x, y, true);
        Step();
        Pointer(x, y, false);
        Step();
    }

    // The logo's drawn width in the last published frame.
    static double LogoWidth() {
        const double* c = FirstDrawn(ImgLogo, 0);
        return c ? c[3] : 0;
    }

    // The y of the list's row for level set `set`, as the list last placed it.
    static float RowY(int set) { return ThisGame.ListY + (set - 1) * 46; }
};

TEST_F(Menu, LeftAndRightMoveTheHighlightAlongTheRowAndWrapAtBothEnds) {
    struct Case {
        int from, key, to;
    };
    const Case cases[] = {
        {-2, GLFW_KEY_RIGHT, -1}, {-1, GLFW_KEY_RIGHT, 0}, {0, GLFW_KEY_RIGHT, 1}, {1, GLFW_KEY_RIGHT, -2},
        {-2, GLFW_KEY_LEFT, 1},   {-1, GLFW_KEY_LEFT, -2}, {0, GLFW_KEY_LEFT, -1}, {1, GLFW_KEY_LEFT, 0},
    };
    for (const Case& c : cases) {
        G.MenuCursor = c.from;
        ForgetSounds();
        Tap(c.key);
        EXPECT_EQ(G.MenuCursor, c.to) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(LastSound(), SfxCursor);
        EXPECT_EQ(G.MenuPage, 0);
    }
    // Held, a direction moves once; both together act as Left only.
    G.MenuCursor = 0;
    Hold(GLFW_KEY_RIGHT);
    Step(20);
    EXPECT_EQ(G.MenuCursor, 1);
    Hold(GLFW_KEY_RIGHT, false);
    Step();
    Hold(GLFW_KEY_LEFT);
    Hold(GLFW_KEY_RIGHT);
    Step(20);
    EXPECT_EQ(G.MenuCursor, 0);
}

TEST_F(Menu, StartOpensTheListAndAChosenSetStartsTheGame) {
    ForgetSounds();
    Hold(KeyConfirm);
    Step();
    EXPECT_EQ(G.MenuPage, 1) << "the list opens in the update Start was chosen";
    EXPECT_EQ(LastSound(), SfxConfirm);
    Step(10);
    EXPECT_EQ(G.GameState, StateMenu) << "the confirm still held from the title does not choose";
    Hold(KeyConfirm, false);
    Step(30);

    Tap(GLFW_KEY_DOWN);
    EXPECT_EQ(G.Opt[OptLevelSet], 2);
    Hold(KeyConfirm);
    Step();
    EXPECT_EQ(G.GameState, StateLoadGame);
    EXPECT_EQ(G.Difficulty, 2);
    EXPECT_EQ(G.PointerMode, 0) << "started with a key";
    EXPECT_EQ(LastSound(), SfxConfirm);
    Hold(KeyConfirm, false);
    Step();
    if (G.GameState == StateGame) {
        EXPECT_EQ(G.Opt[OptWorld], 1) << "the game plays the second world";
    }
    EXPECT_EQ(G.MenuPage, 1) << "after the game the menu comes back on the list";
}

TEST_F(Menu, BackArrowCancelAndEscapeReturnToTheTitleWhichQuitsOnlyOnAFreshEscape) {
    struct Case {
        const char* how;
        int key;   // 0: the back arrow, clicked
    };
    const Case cases[] = {{"cancel", KeyCancel}, {"escape", GLFW_KEY_ESCAPE}, {"arrow", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        G.MenuPage = 0;
        OpenList();
        if (c.key) {
            Hold(c.key);
        } else {
            Pointer(32, 32, true);
        }
        Step(5);
        EXPECT_EQ(G.MenuPage, 0);
        EXPECT_EQ(G.GameState, StateMenu);
        EXPECT_EQ(G.GameBreak, 0) << "a held Escape does not go on to quit";
        Hold(c.key, false);
        Pointer(32, 32, false);
        Step();
    }
    Tap(GLFW_KEY_ESCAPE);
    EXPECT_EQ(G.GameBreak, 1) << "Escape pressed afresh on the title page quits";
}

TEST_F(Menu, SwappedButtonsConfirmWithButtonTwoOnTheTitleOnly) {
    struct Case {
        int swap, key;
        bool opens;
    };
    const Case cases[] = {
        {0, KeyConfirm, true}, {0, GLFW_KEY_ENTER, true}, {0, KeyCancel, false},
        {1, KeyCancel, true},  {1, KeyConfirm, false},    {1, GLFW_KEY_ENTER, false},
    };
    for (const Case& c : cases) {
        G.MenuPage = 0;
        G.MenuCursor = 0;
        G.Opt[OptSwapButtons] = c.swap;
        Tap(c.key);
        EXPECT_EQ(G.MenuPage == 1, c.opens) << "swap " << c.swap << " key " << c.key;
    }
    // The list ignores the setting: Button 1 still chooses there.
    G.MenuPage = 1;
    Step(30);
    Tap(KeyConfirm);
    EXPECT_EQ(G.GameState, StateGame) << "the chosen set's game was set up in the update after";
}

TEST_F(Menu, ThePressThatOpensTheListIsNotAlsoTakenAsBack) {
    // Start and Button 2 mean back on the list: held on from the title, they must not bounce back.
    struct Case {
        const char* how;
        int swap, key, padButton;
    };
    const Case cases[] = {{"pad Start", 0, 0, 7}, {"Button 2 swapped", 1, KeyCancel, -1}};
    fakeinput::AcceptPad(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        G.MenuPage = 0;
        G.MenuCursor = 0;
        G.Opt[OptSwapButtons] = c.swap;
        Step();
        if (c.key) Hold(c.key);
        if (c.padButton >= 0) fakeinput::State.pads[0].buttons[c.padButton] = 1;
        Step(10);
        EXPECT_EQ(G.MenuPage, 1);
        if (c.key) Hold(c.key, false);
        if (c.padButton >= 0) fakeinput::State.pads[0].buttons[c.padButton] = 0;
        Step();
    }
}

TEST_F(Menu, APointerPressHighlightsATitleButtonAndTheNextOneActivatesIt) {
    struct Case {
        int x, cursor;
        int page, overlay, quits;
    };
    const Case cases[] = {
        {TitleCreditsX, -2, 0, OverlayCredits, 0},
        {TitleQuitX, -1, 0, OverlayNone, 1},
        {TitleOptionsX, 1, 0, OverlayOptions, 0},
        {TitleStartX, 0, 1, OverlayNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        G.MenuPage = 0;
        G.Overlay = OverlayNone;
        G.GameBreak = 0;
        G.MenuCursor = c.cursor == 0 ? 1 : 0;
        Step();   // the title frees the pointer's latch, locked by whatever the last case opened
        ForgetSounds();
        Click(c.x, TitleY);
        EXPECT_EQ(G.MenuCursor, c.cursor);
        EXPECT_EQ(LastSound(), SfxCursor);
        EXPECT_EQ(G.MenuPage, 0);
        EXPECT_EQ(G.Overlay, OverlayNone);
        Click(c.x, TitleY);
        EXPECT_EQ(G.MenuPage, c.page);
        EXPECT_EQ(G.Overlay, c.overlay);
        EXPECT_EQ(G.GameBreak, c.quits);
    }
    // A press well beside every button does nothing.
    G.MenuPage = 0;
    G.Overlay = OverlayNone;
    G.MenuCursor = 0;
    Click(600, 300);
    EXPECT_EQ(G.MenuCursor, 0);
    EXPECT_EQ(G.MenuPage, 0);
}

TEST_F(Menu, APressOnARowSelectsItAndAPressOnTheSelectedRowStartsByPointer) {
    OpenList();
    ForgetSounds();
    Click(ListX, RowY(3));
    EXPECT_EQ(G.Opt[OptLevelSet], 3);
    EXPECT_EQ(LastSound(), SfxConfirm);
    EXPECT_EQ(G.GameState, StateMenu) << "the first press only selects";
    Step(30);
    Click(ListX, RowY(3));
    EXPECT_EQ(G.GameState, StateLoadGame);
    EXPECT_EQ(G.Difficulty, 3);
    EXPECT_EQ(G.PointerMode, 1);
}

TEST_F(Menu, AHeldDirectionStepsAtOnceThenFasterAndFasterAndWraps) {
    OpenList();
    Hold(GLFW_KEY_DOWN);
    std::vector<int> steps;
    int last = G.Opt[OptLevelSet];
    for (int u = 1; u <= 72; u++) {
        Step();
        if (G.Opt[OptLevelSet] != last) steps.push_back(u);
        last = G.Opt[OptLevelSet];
    }
    const std::vector<int> want = {1, 25, 43, 55, 61, 64, 67, 70};
    EXPECT_EQ(steps, want);
    Hold(GLFW_KEY_DOWN, false);
    // Up from the first set gives the last, down from the last gives the first.
    G.Opt[OptLevelSet] = 1;
    Tap(GLFW_KEY_UP);
    EXPECT_EQ(G.Opt[OptLevelSet], 3);
    Tap(GLFW_KEY_DOWN);
    EXPECT_EQ(G.Opt[OptLevelSet], 1);
    // A selection out of range from a settings file is brought back into the list.
    G.Opt[OptLevelSet] = 1 << 30;
    Step();
    EXPECT_EQ(G.Opt[OptLevelSet], 1);
    G.Opt[OptLevelSet] = -(1 << 30);
    Tap(GLFW_KEY_UP);
    EXPECT_EQ(G.Opt[OptLevelSet], 2);
}

TEST_F(Menu, TheScoreboardPanelStartsAgainWhenTheListOpensAndWhenTheSelectionMoves) {
    G.PanelTimer = 200;
    G.PanelSlide = -180;
    G.PanelPage = 1;
    Step();
    EXPECT_EQ(G.PanelTimer, 0);
    EXPECT_EQ(G.PanelSlide, 0);
    EXPECT_EQ(G.PanelPage, 0);
    OpenList();
    // Whatever page the panel shows, a move of the selection brings back its first page. A press
    // of the pointer also asks the panel for its next page at once: it starts to slide out.
    struct Case {
        const char* how;
        int key;
        int timerAtMost;
    };
    const Case cases[] = {{"down", GLFW_KEY_DOWN, 2}, {"up", GLFW_KEY_UP, 2}, {"pointer", 0, 271}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Step(30);
        G.PanelTimer = 200;
        G.PanelPage = 1;
        if (c.key)
            Tap(c.key);
        else
            Click(ListX, RowY(G.Opt[OptLevelSet] == 1 ? 2 : 1));
        EXPECT_EQ(G.PanelPage, 0);
        EXPECT_LE(G.PanelTimer, c.timerAtMost);
    }
}

TEST_F(Menu, TheLogoShrinksAboveTheListAtOnceWithLessMotion) {
    // On the 800 x 600 canvas the logo's size is (800 - 32) / 1024 = 0.75 at zoom 1, so its
    // image command is 400 x 0.75 = 300 units wide, and 150 at zoom 2.
    struct Case {
        int lessMotion, updates;   // updates after the page change until the logo is at half size
    };
    for (const Case& c : {Case{0, 11}, Case{1, 2}}) {
        SCOPED_TRACE(c.lessMotion);
        G.Opt[OptLessMotion] = c.lessMotion;
        for (int n : {c.updates - 1, c.updates}) {
            G.MenuPage = 0;
            G.LogoZoom = 1;
            Step();
            EXPECT_NEAR(LogoWidth(), 300, 1e-3) << "full size";
            G.MenuPage = 1;
            Step(n);
            if (n == c.updates)
                EXPECT_NEAR(LogoWidth(), 150, 1e-3);
            else
                EXPECT_GT(LogoWidth(), 151) << "still shrinking after " << n;
        }
    }
}

TEST_F(Menu, OptionsOpenAtOnceShowingTheCurrentDebugLineAndEscapeClosesThem) {
    G.MenuCursor = 1;
    G.DebugMode = 1;
    G.Opt[OptDebugStats] = 0;
    Tap(KeyConfirm);
    EXPECT_EQ(G.Overlay, OverlayOptions);
    EXPECT_EQ(G.Opt[OptDebugStats], 1);
    G.DebugMode = 0;
    Hold(GLFW_KEY_ESCAPE);
    Step(3);
    EXPECT_EQ(G.Overlay, OverlayNone);
    EXPECT_EQ(G.MenuPage, 0);
    EXPECT_EQ(G.GameBreak, 0) << "the Escape that closed the options does not go on to quit";
}

TEST_F(Menu, PicturesOfTheTitlePageAndTheList) {
    // The logo's own colours: the orange-yellow of its first word and the light blue of "Zib".
    auto logoYellow = [](RGBA p) { return p.r > 200 && p.g > 100 && p.g < 220 && p.b < 100; };
    auto logoBlue = [](RGBA p) { return p.b > 200 && p.g > 150 && p.r < 170; };
    auto green = [](RGBA p) { return p.g > p.r + 30 && p.g > p.b + 30; };
    // The cog's grey metal, looked for in the upper half of a ring round the Options button
    // (centre 748, 504) that only the highlighted, larger cog reaches.
    auto cogInRing = [] {
        auto metal = [](RGBA p) { return std::min({p.r, p.g, p.b}) > 130 && std::abs(p.r - p.b) < 40; };
        int n = 0;
        for (int y = 456; y <= 500; y++)
            for (int x = 700; x <= 796; x++) {
                int d2 = (x - 748) * (x - 748) + (y - 504) * (y - 504);
                n += d2 >= 36 * 36 && d2 <= 46 * 46 && metal(PixelAt(x, y));
            }
        return n;
    };

    Step(20);
    SaveFrame("menu_title.png");
    // At full size the logo stands centred at y = 208, 768 units wide.
    EXPECT_GT(CountPixels(40, 60, 760, 140, logoYellow), 3000);
    EXPECT_GT(CountPixels(280, 180, 560, 320, logoBlue), 3000);
    // Start highlighted: its disc, radius 80 round (400, 504), reaches up to y = 424.
    EXPECT_TRUE(green(PixelAt(400, 432)));
    EXPECT_EQ(cogInRing(), 0);

    G.MenuCursor = 1;
    Step(20);
    SaveFrame("menu_title_options.png");
    EXPECT_FALSE(green(PixelAt(400, 432))) << "Start back at radius 64";
    EXPECT_TRUE(green(PixelAt(400, 448)));
    EXPECT_GT(cogInRing(), 100) << "the highlighted cog at one and a half times its size";

    G.Opt[OptLevelSet] = 2;
    G.MenuCursor = 0;
    OpenList();
    SaveFrame("menu_list.png");
    // The logo at half size: centred at y = 112, nothing of it below y = 208.
    EXPECT_GT(CountPixels(200, 30, 600, 80, logoYellow), 1000);
    EXPECT_EQ(CountPixels(0, 230, 560, 330, logoBlue), 0);
    // The rows in their hues, the selected second set resting on the focus line, 472, with a
    // larger label; the first set 46 above, the third 46 below.
    struct Row {
        const char* set;
        int x0, y, x1, least;
        bool (*hue)(RGBA);
    };
    const Row rows[] = {
        {"Dungeon Escape", 100, 426, 300, 400, [](RGBA p) { return p.b > 200 && p.r < 120 && p.g > 120; }},
        {"Garden Grounds", 132, 472, 390, 700, [](RGBA p) { return p.g > 200 && p.r < 120 && p.b < 120; }},
        {"Sky High", 100, 518, 210, 200, [](RGBA p) { return p.r > 200 && p.g < 120 && p.b < 120; }},
    };
    for (const Row& r : rows) EXPECT_GT(CountPixels(r.x0, r.y - 10, r.x1, r.y + 10, r.hue), r.least) << r.set;
    // The back arrow in the top left corner, tinted pink.
    auto pink = [](RGBA p) { return p.r > 180 && p.g > 130 && p.g < 190 && p.b > 150 && p.b < 200; };
    EXPECT_GT(CountPixels(0, 0, 64, 64, pink), 400);
}

}  // namespace
