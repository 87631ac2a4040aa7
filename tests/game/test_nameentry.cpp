// The name entry driven through the key state: the name as text from its packed cells, picking a
// character round the alphabet with its key repeat, moving between the twelve cells, carrying a
// character on and deleting, the ways to finish, a whole name typed and read back from the
// settings file, a cursor left out of range, and a picture to look at.
#include <GLFW/glfw3.h>
#include "GameFixture.h"
#include "PictureChecks.h"
#include "SavesFixture.h"

namespace {

constexpr int KeyNext = GLFW_KEY_Z;     // Button 1
constexpr int KeyDelete = GLFW_KEY_X;   // Button 2
constexpr int Cells = 12;

class NameEntry : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (int i = 0; i < 6; i++) G.Opt[OptName + i] = 0;
        G.Overlay = OverlayOptions;
        G.OptionCursor = 3;   // the options row "Online Name"
        Step();
        Tap(GLFW_KEY_Z);
        EXPECT_EQ(G.Overlay, OverlayEnterYourName);
        Step();
    }

    // Sets cell i to code v, as the screen packs it: two cells to an entry of the name.
    void SetCell(int i, int v) {
        int& e = G.Opt[OptName + i / 2];
        e = i % 2 ? (e & 63) + v * 256 : (e & ~63) + v;
    }
    int Cell(int i) { return (G.Opt[OptName + i / 2] >> (i % 2 ? 8 : 0)) & 63; }
};

TEST_F(NameEntry, TheNameAsTextKeepsEveryCellAndStandsInWhenEmpty) {
    struct Case {
        int entries[6];
        const char* text;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, "Enter Your Name"},
        {{12, 0, 0, 0, 0, 0}, "A           "},
        {{12 + 256 * 13, 0, 0, 0, 0, 0}, "AB          "},
        {{0, 0, 0, 0, 0, 63 * 256}, "           z"},
        {{2 + 256 * 1, 38 + 256 * 63, 0, 0, 0, 0}, "0-az        "},
        // Stray bits beside the two 6-bit codes of an entry show nothing.
        {{12 + 64 + (1 << 20), 0, 0, 0, 0, 0}, "A           "},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 6; i++) G.Opt[OptName + i] = c.entries[i];
        EXPECT_EQ(G.ShowName(), c.text);
    }
}

TEST_F(NameEntry, UpAndDownPickRoundTheAlphabetRepeatingFasterWhileHeld) {
    struct Case {
        int from, key, to;
    };
    const Case cases[] = {
        {0, GLFW_KEY_UP, 63}, {63, GLFW_KEY_DOWN, 0}, {12, GLFW_KEY_DOWN, 13}, {12, GLFW_KEY_UP, 11},
    };
    for (const Case& c : cases) {
        SetCell(0, c.from);
        ForgetSounds();
        Tap(c.key);
        EXPECT_EQ(Cell(0), c.to) << "from " << c.from;
        EXPECT_EQ(LastSound(), SfxCursor);
    }
    // Held: at once, then after 30, 22, 14 and 6 updates, then every 2.
    SetCell(0, 0);
    Hold(GLFW_KEY_DOWN);
    std::vector<int> changes;
    int last = Cell(0);
    for (int u = 1; u <= 80; u++) {
        Step();
        if (Cell(0) != last) changes.push_back(u);
        last = Cell(0);
    }
    const std::vector<int> want = {1, 31, 53, 67, 73, 75, 77, 79};
    EXPECT_EQ(changes, want);
    Hold(GLFW_KEY_DOWN, false);
    Step();
    // A stray bit in the selected cell's entry is gone once the screen writes it back.
    G.Opt[OptName] = 12 + (1 << 20);
    Step();
    EXPECT_EQ(G.Opt[OptName], 12);
}

TEST_F(NameEntry, TheCursorWrapsRoundTheCellsAndButtonsCarryOnOrDelete) {
    struct Case {
        int from, key, to;
    };
    const Case moves[] = {
        {11, GLFW_KEY_RIGHT, 0}, {0, GLFW_KEY_LEFT, 11}, {4, GLFW_KEY_RIGHT, 5}, {4, GLFW_KEY_LEFT, 3},
    };
    for (const Case& c : moves) {
        G.OptionCursor = c.from;
        Tap(c.key);
        EXPECT_EQ(G.OptionCursor, c.to) << "from " << c.from;
    }
    // Button 1 carries the cell's character on to the next cell.
    G.OptionCursor = 3;
    SetCell(3, 22);   // K
    Tap(KeyNext);
    EXPECT_EQ(G.OptionCursor, 4);
    EXPECT_EQ(Cell(4), 22);
    EXPECT_EQ(Cell(3), 22);
    G.OptionCursor = 11;
    SetCell(11, 5);
    Tap(KeyNext);
    EXPECT_EQ(G.OptionCursor, 11) << "the last cell has no next one";
    // Button 2 clears the cell and steps back, but not before the first cell.
    SetCell(10, 7);
    Tap(KeyDelete);
    EXPECT_EQ(Cell(11), 0);
    EXPECT_EQ(Cell(10), 7);
    EXPECT_EQ(G.OptionCursor, 10);
    G.OptionCursor = 0;
    SetCell(0, 9);
    Tap(KeyDelete);
    EXPECT_EQ(Cell(0), 0);
    EXPECT_EQ(G.OptionCursor, 0);
    EXPECT_EQ(G.Overlay, OverlayEnterYourName);
}

TEST_F(NameEntry, ButtonOneOnTheLastCellWritesNothingPastTheTwelveCells) {
    G.OptionCursor = Cells - 1;
    SetCell(Cells - 1, 22);   // K
    SetCell(Cells - 2, 9);
    Step();
    const std::vector<int> before(G.Opt, G.Opt + 200);
    ForgetSounds();
    Tap(KeyNext);
    for (int i = 0; i < 200; i++) EXPECT_EQ(G.Opt[i], before[i]) << "setting " << i;
    EXPECT_EQ(G.OptionCursor, Cells - 1);
    EXPECT_EQ(LastSound(), -1) << "nothing happened, so nothing is heard";
}

TEST_F(NameEntry, EnterEscapeAndButtonsThreeAndFourFinishOnTheOptionsFirstRow) {
    struct Case {
        const char* how;
        int key;
    };
    const Case cases[] = {
        {"Enter", GLFW_KEY_ENTER}, {"Escape", GLFW_KEY_ESCAPE}, {"Button 3", GLFW_KEY_C}, {"Button 4", GLFW_KEY_V},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        G.Overlay = OverlayEnterYourName;
        G.OptionCursor = 5;
        SetCell(5, 30);
        Step();
        Hold(c.key);
        Step(5);
        EXPECT_EQ(G.Overlay, OverlayOptions);
        EXPECT_EQ(G.OptionCursor, 0) << "the options come back on Back";
        EXPECT_EQ(Cell(5), 30);
        EXPECT_EQ(Cell(6), 0) << "Enter, though bound to Button 1, does not carry the character on";
        Hold(c.key, false);
        Step();
        EXPECT_EQ(G.Overlay, OverlayOptions) << "the key that finished does not also close the options";
    }
}

TEST_F(NameEntry, AWholeNameTypedInIsStoredAndSavedCellForCell) {
    // Every cell from the alphabet's start by Down presses, carried on with Button 1.
    const std::string name = "Zib-Flyer 42";
    auto code = [](char ch) {
        if (ch == ' ') return 0;
        if (ch == '-') return 1;
        if (ch >= '0' && ch <= '9') return 2 + ch - '0';
        if (ch >= 'A' && ch <= 'Z') return 12 + ch - 'A';
        return 38 + ch - 'a';
    };
    for (int i = 0; i < Cells; i++) {
        while (Cell(i) != code(name[i])) Tap(Cell(i) < code(name[i]) ? GLFW_KEY_DOWN : GLFW_KEY_UP);
        if (i < Cells - 1) Tap(KeyNext);
    }
    EXPECT_EQ(G.ShowName(), name);
    Tap(GLFW_KEY_ENTER);
    ASSERT_EQ(G.Overlay, OverlayOptions);
    EXPECT_NE(ShownText().find(name), std::string::npos) << "the options row shows the name";
    saves::RemoveSaves();
    Tap(GLFW_KEY_ESCAPE);
    ASSERT_EQ(G.Overlay, OverlayNone);
    std::string saved = saves::Bytes(saves::SettingsPath);
    for (int i = 0; i < 6; i++) EXPECT_EQ(saves::IntAt(saved, OptName + i), G.Opt[OptName + i]);
    for (int i = 0; i < 6; i++) G.Opt[OptName + i] = 0;
    G.Load();
    EXPECT_EQ(G.ShowName(), name);
}

TEST_F(NameEntry, ACursorLeftOutOfRangeIsBroughtIntoTheTwelveCells) {
    struct Case {
        int cursor, cell;
    };
    const Case cases[] = {{40, 11}, {-7, 0}, {12, 11}};
    for (const Case& c : cases) {
        std::vector<int> before(G.Opt, G.Opt + 200);
        G.OptionCursor = c.cursor;
        Tap(GLFW_KEY_UP);
        EXPECT_EQ(G.OptionCursor, c.cell);
        EXPECT_EQ(Cell(c.cell), 63);
        for (int i = 0; i < 200; i++) {
            if (i >= OptName && i < OptName + 6) continue;
            EXPECT_EQ(G.Opt[i], before[i]) << "setting " << i;
        }
        SetCell(c.cell, 0);
    }
}

TEST_F(NameEntry, PictureOfTheNameEntry) {
    G.Opt[OptName] = 27 + 256 * 46;   // "Pi"
    G.Opt[OptName + 1] = 39;          // "b"
    G.OptionCursor = 2;
    Step(3);
    SaveFrame("name_entry.png");
    // The title in yellow running down to orange, centred at the top.
    auto yellow = [](RGBA p) { return p.r > 200 && p.g > 120 && p.b < 100; };
    EXPECT_GT(CountPixels(230, 16, 570, 48, yellow), 1000);
    EXPECT_EQ(CountPixels(0, 16, 200, 48, yellow) + CountPixels(600, 16, 799, 48, yellow), 0);
    // Twelve cells 40 apart from x = 180, 36 x 64 round y = 300: the selected third one green,
    // the others darkened; "P", "i" and "b" in white in the first three.
    auto green = [](RGBA p) { return p.g > p.r + 40 && p.g > p.b + 15; };
    auto dark = [](RGBA p) { return std::max({p.r, p.g, p.b}) < 60; };
    for (int i = 0; i < Cells; i++) {
        SCOPED_TRACE(i);
        int x = 180 + 40 * i;
        int greens = CountPixels(x - 17, 269, x + 17, 331, green);
        int darks = CountPixels(x - 17, 269, x + 17, 331, dark);
        if (i == 2) {
            EXPECT_GT(greens, 1000);
        } else {
            EXPECT_EQ(greens, 0);
            EXPECT_GT(darks, 1200);
        }
        int whites = CountPixels(x - 10, 288, x + 10, 312, IsWhite);
        if (i <= 2) {
            EXPECT_GT(whites, 15) << "a character";
        } else {
            EXPECT_EQ(whites, 0) << "an empty cell";
        }
    }
    EXPECT_LT(CountPixels(300, 350, 700, 420, dark), 100) << "the backdrop below the cells is not dark";
    // The picker column over the selected cell: a character every 64 units, above and below.
    auto faint = [](RGBA p) { return std::min({p.r, p.g, p.b}) > 150; };
    for (int k : {-4, -3, -2, -1, 1, 2, 3, 4}) {
        int y = 300 + 64 * k;
        EXPECT_GT(CountPixels(248, y - 10, 272, y + 10, faint), 15) << k;
    }
}

}  // namespace
