// The scoreboards and the score displays: finished games entering the best five and the last five
// of their own level set (ties, zero, a level set number out of range), the panel's pages and
// their timing, the Top 5 rows that wobble, and the play's top line (eased score, the entry to
// beat, bonus, lives).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "GameFixture.h"

namespace {

using G_ = MyGame;

class Scores : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        memset(G.Scoreboards, 0, sizeof G.Scoreboards);
        G.Opt[OptLessMotion] = 0;
    }
    void TearDown() override {
        memset(G.Scoreboards, 0, sizeof G.Scoreboards);
        G.Opt[OptLevelSet] = 1;
        G.Opt[OptLessMotion] = 0;
        G.ScreenshotMode = 0;
        GameTest::TearDown();
    }

    // Records a finished game of the given score on the chosen level set's board.
    void Finish(int set, float score) {
        G.Opt[OptLevelSet] = set;
        G.PlayState[G_::Score] = score;
        G.HandleDefaultScoreboards();
    }

    std::vector<int> Board(int set, int from) {
        return std::vector<int>(G.Scoreboards + 20 * set + from, G.Scoreboards + 20 * set + from + 5);
    }

    // One update of the panel alone, with the build list published for reading.
    void Panel() {
        G.ResetDraw();
        G.DisplayScoreboard();
        G.BufferGame();
    }

    // The horizontal middle of the panel's backdrop in the last published frame.
    static double PanelX() {
        for (int i = 0; i < DrawToRT; i++)
            if (DrawR[i * DrawCommandSize] == KindRect) return DrawR[i * DrawCommandSize + 1] + 400;
        return -1;
    }
};

TEST_F(Scores, FinishedGamesEnterTheirBoard) {
    struct Case {
        const char* what;
        std::vector<float> games;
        std::vector<int> top, last;
    };
    const Case cases[] = {
        {"one game", {120}, {120, 0, 0, 0, 0}, {120, 0, 0, 0, 0}},
        {"sorted, best first", {50, 300, 10, 200}, {300, 200, 50, 10, 0}, {200, 10, 300, 50, 0}},
        {"a zero score enters only the last five", {0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"a tie goes below the older entry", {70, 70}, {70, 70, 0, 0, 0}, {70, 70, 0, 0, 0}},
        {"the sixth best drops out, the sixth latest too",
         {10, 20, 30, 40, 50, 60},
         {60, 50, 40, 30, 20},
         {60, 50, 40, 30, 20}},
        {"equal to the fifth does not enter", {5, 4, 3, 2, 1, 1}, {5, 4, 3, 2, 1}, {1, 1, 2, 3, 4}},
        {"a score above all enters first", {5, 4, 3, 2, 1, 900}, {900, 5, 4, 3, 2}, {900, 1, 2, 3, 4}},
    };
    for (int set = 1; set <= 3; set++)
        for (const Case& c : cases) {
            memset(G.Scoreboards, 0, sizeof G.Scoreboards);
            for (float s : c.games) Finish(set, s);
            EXPECT_EQ(Board(set, 0), c.top) << c.what << ", set " << set;
            EXPECT_EQ(Board(set, 5), c.last) << c.what << ", set " << set;
            int elsewhere = 0;
            for (int i = 0; i < 22000; i++)
                if (i < 20 * set || i >= 20 * set + 10) elsewhere += G.Scoreboards[i] != 0;
            EXPECT_EQ(elsewhere, 0) << c.what << ", set " << set;
        }
}

TEST_F(Scores, ALevelSetOutOfRangeUsesTheNearestBoard) {
    struct Case {
        int set, board;
    };
    const Case cases[] = {{0, 1}, {-5, 1}, {4, 3}, {1 << 30, 3}};
    for (const Case& c : cases) {
        memset(G.Scoreboards, 0, sizeof G.Scoreboards);
        Finish(c.set, 33);
        EXPECT_EQ(G.Scoreboards[20 * c.board], 33) << c.set;
        EXPECT_EQ(G.Scoreboards[20 * c.board + 5], 33) << c.set;
    }
}

TEST_F(Scores, ThePanelSlidesInShowsAPageAndSlidesOut) {
    G.Opt[OptLevelSet] = 2;
    Finish(2, 4321);
    G.PanelSlide = G.PanelTimer = G.PanelPage = 0;
    std::vector<double> xs;
    std::string firstPage, secondPage;
    for (int u = 1; u <= 602; u++) {
        Panel();
        xs.push_back(PanelX());
        if (u == 100) firstPage = ShownText();
        if (u == 400) secondPage = ShownText();
    }
    // Hidden at 64 to the right of the edge, shown at -180: 16 units an update.
    EXPECT_EQ(xs[0], 800 + 90 - 8 - 16);
    EXPECT_EQ(xs[14], 800 + 90 - 8 - 180) << "in place after 12 steps from 0";
    EXPECT_EQ(xs[269], 800 + 90 - 8 - 180) << "still while the page shows";
    EXPECT_EQ(xs[270], 800 + 90 - 8 - 180 + 16) << "sliding out from update 271";
    EXPECT_EQ(xs[299], 800 + 90 - 8 + 64) << "hidden after update 300";
    EXPECT_EQ(xs[300], 800 + 90 - 8 + 64 - 16) << "the next page comes in";
    EXPECT_NE(firstPage.find("Top 5"), std::string::npos);
    EXPECT_NE(firstPage.find("00004321"), std::string::npos);
    EXPECT_NE(secondPage.find("Last 5"), std::string::npos);
    EXPECT_NE(secondPage.find("00004321"), std::string::npos);
    EXPECT_EQ(G.PanelPage, 0) << "two pages, taking turns";

    // Without motion the panel stands in place, and its pages still change.
    G.Opt[OptLessMotion] = 1;
    G.PanelSlide = G.PanelTimer = G.PanelPage = 0;
    for (int u = 0; u < 302; u++) {
        Panel();
        ASSERT_EQ(PanelX(), 800 + 90 - 8 - 180);
    }
    EXPECT_EQ(G.PanelPage, 1);
}

// On the "Top 5" page the rows that equal the latest game's score wobble, an older equal score
// too; a latest score of 0 or one below the board moves none, and the "Last 5" page never wobbles.
TEST_F(Scores, TheTopFiveRowsEqualToTheLatestScoreWobble) {
    struct Case {
        const char* what;
        int page;
        int top[5], last[5];
        std::vector<int> wobbling;
    };
    const Case cases[] = {
        {"the latest game's place", 0, {500, 400, 300, 200, 100}, {300, 500, 0, 0, 0}, {2}},
        {"the best", 0, {500, 400, 300, 200, 100}, {500, 0, 0, 0, 0}, {0}},
        {"an older equal score too", 0, {500, 300, 300, 200, 0}, {300, 300, 0, 0, 0}, {1, 2}},
        {"a latest score below the board", 0, {500, 400, 300, 200, 100}, {50, 0, 0, 0, 0}, {}},
        {"a latest score of 0", 0, {500, 0, 0, 0, 0}, {0, 500, 0, 0, 0}, {}},
        {"the last five page", 1, {500, 300, 300, 200, 0}, {300, 300, 0, 0, 0}, {}},
    };
    G.Opt[OptLevelSet] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 5; i++) {
            G.Scoreboards[20 + i] = c.top[i];
            G.Scoreboards[25 + i] = c.last[i];
        }
        // Mid-page, with the panel in place.
        G.PanelPage = c.page;
        G.PanelTimer = 100;
        G.PanelSlide = -180;
        // Where each row's first digit stands over ten updates; the rows are the last 5 x 8 glyphs.
        std::vector<std::vector<std::pair<double, double>>> rows(5);
        for (int u = 0; u < 10; u++) {
            testclock::Now += UpdateMs;
            Panel();
            std::vector<const double*> glyphs;
            for (int i = 0; i < DrawToRT; i++) {
                const double* d = &DrawR[i * DrawCommandSize];
                if (d[0] == KindImage && (int)d[28] == ImgFont) glyphs.push_back(d);
            }
            ASSERT_GE(glyphs.size(), 40u);
            for (int r = 0; r < 5; r++) {
                const double* first = glyphs[glyphs.size() - 40 + 8 * r];
                rows[r].push_back({first[1], first[2]});
            }
        }
        std::vector<int> wobbling;
        for (int r = 0; r < 5; r++)
            if (std::count(rows[r].begin(), rows[r].end(), rows[r][0]) != (int)rows[r].size()) wobbling.push_back(r);
        EXPECT_EQ(wobbling, c.wobbling);
    }
}

TEST_F(Scores, Button4OrAClickTurnsThePage) {
    G.GameState = 99;
    G.PanelSlide = G.PanelTimer = G.PanelPage = 0;
    for (int u = 0; u < 50; u++) Panel();

    // Button 4: the page slides out at once, and a button held on turns no further pages.
    Hold(GLFW_KEY_V);
    Step();
    Panel();
    EXPECT_EQ(G.PanelTimer, 270);
    for (int u = 0; u < 40; u++) {
        Step();
        Panel();
    }
    EXPECT_EQ(G.PanelPage, 1);
    EXPECT_EQ(G.PanelTimer, 9);
    Hold(GLFW_KEY_V, false);

    // A click: the page waits, slid out, while the pointer is held, and turns once it is let go.
    Pointer(400, 300, true);
    Step(2);
    for (int u = 0; u < 40; u++) {
        Step();
        Panel();
    }
    EXPECT_EQ(G.PanelPage, 1);
    EXPECT_EQ(PanelX(), 800 + 90 - 8 + 64) << "hidden";
    Pointer(400, 300, false);
    Step(2);
    for (int u = 0; u < 31; u++) Panel();
    EXPECT_EQ(G.PanelPage, 0);
    G.GameState = StateMenu;
}

TEST_F(Scores, TheTopLineOfThePlay) {
    struct Case {
        float score;
        const char* eased;  // the score as the line shows it once eased
        std::string beat;   // the board entry shown to beat next
    };
    G.Opt[OptLevelSet] = 1;
    for (int s : {500, 400, 300, 200, 100}) Finish(1, (float)s);
    const Case cases[] = {
        {50, "00000050", "5th 00000100"},  {100, "00000100", "5th 00000100"}, {150, "00000150", "4th 00000200"},
        {350, "00000350", "2nd 00000400"}, {450, "00000450", "1st 00000500"}, {900, "00000900", "1st 00000500"},
    };
    for (const Case& c : cases) {
        G.FlushGame();
        G.PlayState[G_::Score] = c.score;
        G.PlayState[G_::BonusTimer] = 3629;
        G.PlayState[G_::Lives] = 2;
        for (int i = 0; i < 60; i++) {
            G.ResetDraw();
            G.BumblesquawkScoreDisplay(1);
            G.BufferGame();
        }
        std::string shown = ShownText();
        EXPECT_EQ(shown.find(c.eased), 0u) << "the eased score settles on " << c.score << ": " << shown;
        EXPECT_NE(shown.find(c.beat), std::string::npos) << c.score << ": " << shown;
        EXPECT_NE(shown.find("Bonus 120"), std::string::npos) << shown;
        EXPECT_EQ(Drawn(ImgOptions, 9), 2) << "a life icon for each spare life";
    }
    // In screenshot mode the line shows nothing.
    G.ScreenshotMode = 1;
    G.ResetDraw();
    G.BumblesquawkScoreDisplay(1);
    G.BufferGame();
    EXPECT_EQ(DrawToRT, 0);
}

}  // namespace
