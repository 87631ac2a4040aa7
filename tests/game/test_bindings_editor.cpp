// The binding editor driven through the key and pad state: the selection over the pad with the
// fixed play keys, capturing a key or a pad button for the selected button, a key held when the
// capture starts, the capture giving up, the test mode, Save back to the options, Escape taken as
// a key, a selection left out of range, the list of bindings, the new binding in play, and
// pictures of the editor waiting and testing.
#include <GLFW/glfw3.h>
#include <cmath>
#include <set>
#include "GameFixture.h"
#include "PictureChecks.h"
#include "SavesFixture.h"

namespace {

constexpr int KeyAction = GLFW_KEY_Z;   // play key 10: capture, test or save
constexpr int RowSave = -2, RowTest = -1;
constexpr int Idle = 0, Capturing = 2;
constexpr int Rows = 64;

class BindingEditor : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // In from the options page's "Controller" row.
        G.OpenOptionsFromTitle();
        G.OptionCursor = 7;
        Step();
        Tap(KeyAction);
        EXPECT_EQ(G.Overlay, OverlayRedefineKeys);
        G.RedefTestTimer = G.RedefCaptureTimer = 0;
        Step();
    }

    static int& State() { return ThisGame.KeyLock[MyGame::LockRedefCapture]; }

    static void SelectCell(int row, int column) {
        ThisGame.RedefRow = row;
        ThisGame.RedefColumn = column;
        Step();
    }

    // Starts a capture on the selected button and waits out the updates that ignore every input.
    static void StartCapture() {
        Tap(KeyAction);
        ASSERT_EQ(State(), Capturing);
        Step(2);
    }

    // Every button's bindings, to compare before and after.
    static std::vector<int> Table() {
        std::vector<int> t;
        for (int b = 0; b < 16; b++)
            for (int r = 0; r < Rows; r++) t.push_back(ThisGame.KeyValue(b, r));
        return t;
    }

    // How many buttons hold `code` anywhere in their rows.
    static int Holders(int code) {
        int n = 0;
        for (int b = 0; b < 16; b++)
            for (int r = 0; r < Rows; r++) n += ThisGame.KeyValue(b, r) == code;
        return n;
    }

    // The canvas y of each line of the binding list at the left edge in the last frame, top first.
    static std::vector<double> ListedRows() {
        std::set<double> ys;
        for (int i = 0; i < DrawToRT; i++) {
            const double* c = &DrawR[i * DrawCommandSize];
            if (c[0] == KindImage && c[28] == ImgFont && c[1] + ThisGame.VirtualW / 2 < 250)
                ys.insert(std::round(c[2] + ThisGame.VirtualH / 2));
        }
        return {ys.begin(), ys.end()};
    }
    static int ListedLines() { return (int)ListedRows().size(); }
};

TEST_F(BindingEditor, ThePlayKeysMoveTheSelectionWrappingThroughSaveAndTest) {
    EXPECT_EQ(G.RedefRow, RowTest) << "the editor opens on Test";
    struct Case {
        int row, column, key, toRow, toColumn;
    };
    const Case cases[] = {
        {RowTest, 0, GLFW_KEY_UP, RowSave, 0}, {RowSave, 0, GLFW_KEY_UP, 4, 0},
        {RowTest, 0, GLFW_KEY_DOWN, 0, 0},     {4, 1, GLFW_KEY_DOWN, RowSave, 0},
        {2, 1, GLFW_KEY_RIGHT, 2, 2},          {2, 2, GLFW_KEY_RIGHT, 2, 3},
        {2, 3, GLFW_KEY_RIGHT, 2, 3},          {2, 3, GLFW_KEY_UP, 1, 1},
        {0, 0, GLFW_KEY_LEFT, 0, 0},           {3, 0, GLFW_KEY_RIGHT, 3, 1},
    };
    for (const Case& c : cases) {
        SelectCell(c.row, c.column);
        Tap(c.key);
        EXPECT_EQ(G.RedefRow, c.toRow) << "from " << c.row << "," << c.column << " key " << c.key;
        EXPECT_EQ(G.RedefColumn, c.toColumn) << "from " << c.row << "," << c.column << " key " << c.key;
    }
    // Held, a key moves once; Escape does not leave the editor.
    SelectCell(0, 0);
    Hold(GLFW_KEY_DOWN);
    Step(20);
    EXPECT_EQ(G.RedefRow, 1);
    Hold(GLFW_KEY_DOWN, false);
    Tap(GLFW_KEY_ESCAPE);
    EXPECT_EQ(G.Overlay, OverlayRedefineKeys);
}

TEST_F(BindingEditor, ASelectionLeftOutOfRangeIsClampedBeforeTheGridIsRead) {
    struct Case {
        int row, column, toRow, toColumn;
    };
    const Case cases[] = {{50, -9, RowSave, 0}, {-50, 99, 4, 1}, {2, 99, 2, 3}, {RowTest, 5, RowTest, 0}};
    for (const Case& c : cases) {
        SelectCell(c.row, c.column);
        EXPECT_EQ(G.RedefRow, c.toRow);
        EXPECT_EQ(G.RedefColumn, c.toColumn);
    }
}

TEST_F(BindingEditor, AKeyPressedDuringACaptureBecomesTheButtonsNewestBinding) {
    G.SetKey(Btn2, GLFW_KEY_Q);   // Q taken from another button by the capture
    SelectCell(1, 0);             // Up
    StartCapture();
    testing::internal::CaptureStdout();
    Tap(GLFW_KEY_Q);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(State(), Idle);
    EXPECT_EQ(G.KeyValue(BtnUp, Rows - 1), GLFW_KEY_Q);
    EXPECT_EQ(G.KeyValue(BtnUp, Rows - 2), 810) << "the older bindings stay";
    EXPECT_EQ(Holders(GLFW_KEY_Q), 1);
    EXPECT_NE(printed.find("Button Caught 81\n"), std::string::npos) << printed;
    // Listed at the left edge from the newest, lowest, up: pads that are not connected left out.
    EXPECT_NE(ShownText().find("[ Q ][ W ][ Num 8 ][ Up ]"), std::string::npos) << ShownText();
    // Bound at once: Q now steers up.
    Hold(GLFW_KEY_Q);
    Step();
    EXPECT_EQ(G.Joy(BtnUp), 1.0f);
    Hold(GLFW_KEY_Q, false);
    Step();
}

TEST_F(BindingEditor, AKeyHeldWhenTheCaptureStartsCountsOnlyWhenPressedAgain) {
    SelectCell(3, 1);   // Button 1
    Hold(GLFW_KEY_P);
    StartCapture();
    Step(10);
    EXPECT_EQ(State(), Capturing);
    Hold(GLFW_KEY_P, false);
    Step();
    Tap(GLFW_KEY_P);
    EXPECT_EQ(State(), Idle);
    EXPECT_EQ(G.KeyValue(Btn1, Rows - 1), GLFW_KEY_P);
    // Nor is the action key that started the capture taken until it is pressed anew.
    StartCapture();
    EXPECT_EQ(State(), Capturing);
    Tap(KeyAction);
    EXPECT_EQ(G.KeyValue(Btn1, Rows - 1), KeyAction);
}

TEST_F(BindingEditor, ACaptureGivesUpAfter359UpdatesWithoutBinding) {
    SelectCell(2, 2);   // Button 3
    std::vector<int> before = Table();
    Tap(KeyAction);     // the update that starts it, then its first
    Step(358);
    EXPECT_EQ(State(), Capturing) << "the 359th update still waits";
    Step();
    EXPECT_EQ(State(), Idle);
    EXPECT_EQ(Table(), before);
    Tap(GLFW_KEY_Q);
    EXPECT_EQ(Table(), before) << "a key after the time-out binds nothing";
    Tap(GLFW_KEY_LEFT);
    EXPECT_EQ(G.RedefColumn, 1) << "the keys move the selection again";
}

TEST_F(BindingEditor, APadButtonReplacesThatPadsOlderBindingAndIsListed) {
    fakeinput::AcceptPad(0);
    SelectCell(3, 1);   // Button 1: keys Z, K, Space, Return, Num Enter and pad 0's button 0
    Step();
    EXPECT_EQ(ListedLines(), 6) << "the connected pad's binding is listed, the others' are not";
    StartCapture();
    fakeinput::State.pads[0].buttons[3] = 1;
    Step();
    fakeinput::State.pads[0].buttons[3] = 0;
    Step();
    EXPECT_EQ(G.KeyValue(Btn1, Rows - 1), 503);
    EXPECT_EQ(Holders(500), 0) << "one binding per pad and button";
    EXPECT_EQ(Holders(503), 1) << "taken from Button 4";
    EXPECT_EQ(G.KeyValue(Btn1, Rows - 2), 800) << "the other pads' bindings stay";
    EXPECT_EQ(ListedLines(), 6);
}

TEST_F(BindingEditor, TheListStandsAboveThePadAlsoOnceTheLevelSetListHasShown) {
    // Up's keys, newest first: W, Num 8, Up (its pad bindings are left out, no pad being
    // connected). The pad's centre line is at 600 - 112 = 488; the newest name stands 128 above
    // it, at 360, and each older one 24 higher.
    const std::vector<double> want = {312, 336, 360};
    struct Case {
        const char* when;
        bool listShown;
    };
    for (const Case& c : {Case{"first visit", false}, Case{"after the level-set list", true}}) {
        SCOPED_TRACE(c.when);
        if (c.listShown) {
            // Out to the title menu, into the level-set list until it has settled, and back in.
            G.Overlay = OverlayNone;
            G.MenuPage = 1;
            Step(30);
            ASSERT_GT(G.ListY, 400) << "the level-set list stood near the bottom";
            G.MenuPage = 0;
            G.OpenBindingEditor();
        } else {
            G.ListY = 0;   // as at program start
        }
        SelectCell(1, 0);   // Up
        EXPECT_EQ(ListedRows(), want);
        EXPECT_NE(ShownText().find("[ W ][ Num 8 ][ Up ]"), std::string::npos) << ShownText();
    }
}

TEST_F(BindingEditor, TestModeShowsThePadLiveWithTheSelectionStill) {
    SelectCell(RowTest, 0);
    Tap(KeyAction);
    EXPECT_GT(G.RedefTestTimer, 300);
    Tap(GLFW_KEY_DOWN);
    Tap(KeyAction);
    EXPECT_EQ(G.RedefRow, RowTest) << "no navigation while testing";
    Hold(GLFW_KEY_RIGHT);
    Hold(GLFW_KEY_Z);
    Step(60);
    SaveFrame("bindings_test_mode.png");
    Hold(GLFW_KEY_RIGHT, false);
    Hold(GLFW_KEY_Z, false);
    while (G.RedefTestTimer > 0) Step();
    Step();
    Tap(GLFW_KEY_DOWN);
    EXPECT_EQ(G.RedefRow, 0);
}

TEST_F(BindingEditor, SaveWritesTheBindingsAndReturnsToTheOptionsAsLeft) {
    SelectCell(4, 0);   // Back/Select, captured as Escape
    StartCapture();
    Tap(GLFW_KEY_ESCAPE);
    EXPECT_EQ(G.KeyValue(BtnBack, Rows - 1), GLFW_KEY_ESCAPE);
    EXPECT_EQ(Holders(GLFW_KEY_ESCAPE), 1) << "Start no longer has Escape";
    EXPECT_EQ(G.Overlay, OverlayRedefineKeys);
    saves::RemoveSaves();
    SelectCell(RowSave, 0);
    Hold(KeyAction);
    Step(6);
    EXPECT_EQ(G.Overlay, OverlayOptions) << "the confirm still held does not act on the options";
    EXPECT_EQ(G.OptionCursor, 7) << "the options come back on Controller";
    Hold(KeyAction, false);
    Step();
    std::string saved = saves::Bytes(saves::SettingsPath);
    ASSERT_EQ(saved.size(), (size_t)saves::SettingsBytes);
    EXPECT_EQ(saves::IntAt(saved, 100 + Rows * BtnBack + Rows - 1), GLFW_KEY_ESCAPE);
}

TEST_F(BindingEditor, ANewKeyForButtonOneFlapsInPlay) {
    SelectCell(3, 1);
    StartCapture();
    Tap(GLFW_KEY_G);
    G.Overlay = OverlayNone;
    G.GameState = StateLoadGame;
    Step(3);   // the game starts, the player stands on the start pad
    ASSERT_EQ(G.GameState, StateGame);
    Hold(GLFW_KEY_G);
    bool flapped = false;
    for (int i = 0; i < 5 && !flapped; i++) {
        Step();
        flapped = G.PlayState[MyGame::SpeedY] < 0;
    }
    EXPECT_TRUE(flapped);
    Hold(GLFW_KEY_G, false);
    Step();
}

TEST_F(BindingEditor, PictureOfTheEditorWaitingForAKey) {
    SelectCell(2, 2);   // Button 3
    Tap(KeyAction);
    Step(70);
    SaveFrame("bindings_capture.png");
    // The pad: cx = 400, by = 488. Its parts in their colours, Button 3 lit as the selected one.
    struct Spot {
        const char* part;
        int x, y;
        RGBA colour;
    };
    const Spot spots[] = {
        {"body", 400, 440, {170, 170, 170, 255}},
        {"left shoulder above the grip", 247, 380, {140, 140, 140, 255}},
        {"directional pad", 250, 488, {40, 40, 40, 255}},
        {"Button 3, selected", 524, 488, {140, 140, 0, 255}},
        {"Button 2", 604, 488, {40, 0, 0, 255}},
        {"Button 1", 564, 528, {0, 40, 0, 255}},
        {"Button 4", 564, 448, {0, 40, 40, 255}},
    };
    for (const Spot& s : spots) EXPECT_TRUE(Near(PixelAt(s.x, s.y), s.colour, 2)) << s.part;
    // The prompt in white across the middle, the seconds left in red between its two lines.
    EXPECT_GT(CountPixels(210, 236, 590, 268, IsWhite), 1000) << "Hit button for";
    EXPECT_GT(CountPixels(280, 332, 520, 364, IsWhite), 600) << "Button 3";
    auto red = [](RGBA p) { return p.r > 200 && p.g < 130 && p.b < 130; };
    EXPECT_GT(CountPixels(384, 284, 416, 316, red), 100);
    // Button 3's four keys at the left edge, the newest, Right Alt, lowest at 360; nothing below.
    for (int y : {288, 312, 336, 360}) EXPECT_GT(CountPixels(8, y - 8, 130, y + 8, IsWhite), 20) << y;
    EXPECT_EQ(CountPixels(0, 376, 140, 599, IsWhite), 0);
}

}  // namespace
