// The options page driven through the key and pointer state: each slider's steps, clamps and
// confirm, each two-state row, the cursor at both ends, the action rows, the ways in from the
// title menu and the pause menu and back, Escape's latch, pointer selection, dragging and the
// scroll to the selected row, the settings file after closing, the volumes and the overscan in
// force at the next scheduler pass, and pictures of the page to look at.
#include <GLFW/glfw3.h>
#include "GameFixture.h"
#include "PictureChecks.h"
#include "SavesFixture.h"

namespace {

constexpr int KeyConfirm = GLFW_KEY_Z;   // Button 1
enum Row { RowBack, RowSFX, RowMusic, RowName, RowFullscreen, RowMotion, RowOverscan, RowController,
           RowInvertY, RowDebug, Rows };
// Layout y of each row at scroll 0, and where a row's panel stands on the canvas.
constexpr int RowLayoutY[Rows] = {64, 206, 292, 434, 576, 662, 748, 890, 976, 1118};
constexpr float PanelX = 400;
constexpr float SelectedLift = 8;   // the selected row is drawn this much up and to the left

class OptionsPage : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        G.Opt[OptSFXVolume] = G.Opt[OptMusicVolume] = 7;
        G.Opt[OptOverscan] = 0;
        G.Opt[OptLessMotion] = 0;
        G.Opt[OptInvertY] = 1;
        G.Opt[OptDebugStats] = G.DebugMode = 0;
        G.Paused = 0;
        G.OpenOptionsFromTitle();
        Step();   // every key up: the page's latches come free
    }
    void TearDown() override {
        G.Paused = 0;
        G.DebugMode = 0;
        G.Opt[OptOverscan] = 0;
        G.Overscan = 0;
        GameTest::TearDown();
    }

    static void Select(int row) {
        ThisGame.OptionCursor = row;
        Step();
    }

    // A pointer press at (x, y) seen by one update, then the release seen by the next two (the
    // page takes a pointer that was down at the previous poll for the start of a drag).
    static void Click(float x, float y) {
        Pointer(x, y, true);
        Step();
        Pointer(x, y, false);
        Step(2);
    }

    // Where a row's panel stands on the canvas now (before the selected row's lift).
    static float RowY(int row) { return RowLayoutY[row] + ThisGame.OptionScroll; }

    static int Saved(int index) { return saves::IntAt(saves::Bytes(saves::SettingsPath), index); }
};

TEST_F(OptionsPage, SlidersStepOncePerPressStopAtTheirEndsAndConfirmTurnsThemOffAndBackToFull) {
    struct Case {
        int row, opt;
    };
    const Case cases[] = {{RowSFX, OptSFXVolume}, {RowMusic, OptMusicVolume}, {RowOverscan, OptOverscan}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        int& v = G.Opt[c.opt];
        v = 7;
        Select(c.row);
        ForgetSounds();
        Tap(GLFW_KEY_RIGHT);
        EXPECT_EQ(v, 8);
        EXPECT_EQ(LastSound(), SfxCursor);
        Hold(GLFW_KEY_RIGHT);
        Step(20);
        EXPECT_EQ(v, 9) << "a held Right steps once";
        Hold(GLFW_KEY_RIGHT, false);
        Step();
        struct Press {
            int from, key, to;
        };
        const Press presses[] = {
            {10, GLFW_KEY_RIGHT, 10}, {0, GLFW_KEY_LEFT, 0},  {7, GLFW_KEY_LEFT, 6}, {7, KeyConfirm, 0},
            {0, KeyConfirm, 10},      {12, GLFW_KEY_LEFT, 11}, {12, KeyConfirm, 0},   {12, GLFW_KEY_RIGHT, 12},
            {1, KeyConfirm, 0},       {10, KeyConfirm, 0},     {1, GLFW_KEY_LEFT, 0},
        };
        for (const Press& p : presses) {
            v = p.from;
            Tap(p.key);
            EXPECT_EQ(v, p.to) << "from " << p.from << " key " << p.key;
        }
        EXPECT_EQ(G.OptionCursor, c.row);
        EXPECT_EQ(G.Overlay, OverlayOptions);
    }
    // Left and Right reach only the selected row.
    G.Opt[OptSFXVolume] = G.Opt[OptMusicVolume] = 5;
    Select(RowOverscan);
    Tap(GLFW_KEY_RIGHT);
    EXPECT_EQ(G.Opt[OptSFXVolume], 5);
    EXPECT_EQ(G.Opt[OptMusicVolume], 5);
}

TEST_F(OptionsPage, TwoStateRowsFlipOnConfirmAndKeepTheCursor) {
    struct Case {
        int row, opt;
    };
    const Case cases[] = {{RowMotion, OptLessMotion}, {RowInvertY, OptInvertY}, {RowDebug, OptDebugStats}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        int& v = G.Opt[c.opt];
        v = 0;
        Select(c.row);
        for (int want : {1, 0}) {
            ForgetSounds();
            Tap(KeyConfirm);
            EXPECT_EQ(v, want);
            EXPECT_EQ(LastSound(), SfxConfirm);
            EXPECT_EQ(G.OptionCursor, c.row);
        }
        // A value from a settings file outside 0..1 flips to one minus itself.
        v = 5;
        Tap(KeyConfirm);
        EXPECT_EQ(v, -4);
        v = 0;
    }
    // The frame-rate line follows its row at once.
    Select(RowDebug);
    Tap(KeyConfirm);
    EXPECT_EQ(G.DebugMode, 1);
}

TEST_F(OptionsPage, TheCursorStopsAtBothEndsWithItsSoundStillPlaying) {
    struct Case {
        int from, key, to;
    };
    const Case cases[] = {{RowBack, GLFW_KEY_UP, RowBack}, {RowBack, GLFW_KEY_DOWN, RowSFX},
                          {RowDebug, GLFW_KEY_DOWN, RowDebug}, {RowDebug, GLFW_KEY_UP, RowInvertY}};
    for (const Case& c : cases) {
        G.OptionCursor = c.from;
        ForgetSounds();
        Tap(c.key);
        EXPECT_EQ(G.OptionCursor, c.to) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(LastSound(), SfxCursor);
    }
    // Held, Down moves once.
    G.OptionCursor = RowBack;
    Hold(GLFW_KEY_DOWN);
    Step(20);
    EXPECT_EQ(G.OptionCursor, RowSFX);
}

TEST_F(OptionsPage, ActionRowsOpenTheirScreensAndSaveTheSettings) {
    struct Case {
        int row, overlay;
    };
    const Case cases[] = {
        {RowBack, OverlayNone}, {RowName, OverlayEnterYourName}, {RowController, OverlayRedefineKeys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        G.OpenOptionsFromPause();
        G.RedefRow = 3;
        G.RedefColumn = 1;
        Step();
        Select(c.row);
        G.Opt[OptMusicVolume] = 2 + c.row;   // what the settings file must hold afterwards
        saves::RemoveSaves();
        ForgetSounds();
        Tap(KeyConfirm);
        EXPECT_EQ(G.Overlay, c.overlay);
        EXPECT_EQ(LastSound(), SfxConfirm);
        ASSERT_TRUE(saves::Exists(saves::SettingsPath));
        EXPECT_EQ(Saved(OptMusicVolume), 2 + c.row);
        if (c.overlay == OverlayEnterYourName) {
            EXPECT_EQ(G.OptionCursor, 0) << "the name entry starts on its first cell";
        }
        if (c.overlay == OverlayRedefineKeys) {
            EXPECT_EQ(G.RedefRow, -1) << "the editor opens on Test";
            EXPECT_EQ(G.RedefColumn, 0);
        }
    }
    // No action row has a setting: activating them changed none.
    EXPECT_EQ(G.Opt[OptSFXVolume], 7);
    EXPECT_EQ(G.Opt[OptLessMotion], 0);
}

TEST_F(OptionsPage, FullScreenSwitchesAndSwitchesBack) {
    G.OptionCursor = RowFullscreen;
    for (int want : {1, 0}) {
        saves::RemoveSaves();
        Tap(KeyConfirm);
        EXPECT_EQ(isFullscreen, want);
        EXPECT_EQ(G.Overlay, OverlayOptions);
        EXPECT_TRUE(saves::Exists(saves::SettingsPath));
    }
    ThisGame.Render();
}

TEST_F(OptionsPage, FromTheTitleThePageOpensAtTheTopFromPauseAsItWasLeft) {
    // From the title menu's Options button: first row, no scroll.
    G.Overlay = OverlayNone;
    G.OptionCursor = RowMotion;
    G.OptionScroll = -300;
    G.MenuCursor = 1;
    Step();
    Tap(KeyConfirm);
    ASSERT_EQ(G.Overlay, OverlayOptions);
    EXPECT_EQ(G.OptionCursor, RowBack);
    EXPECT_EQ(G.OptionScroll, 16) << "from 0, one step of the scroll that brings Back into the band";
    Tap(GLFW_KEY_ESCAPE);
    EXPECT_EQ(G.Overlay, OverlayNone);
    EXPECT_EQ(G.GameState, StateMenu);

    // From the pause menu: the cursor where it was; closing brings the pause menu back.
    G.LoadGame();
    G.GameState = StateGame;
    G.Paused = 1;
    G.PauseCursor = 2;
    G.OptionCursor = RowMotion;
    Step();
    Tap(KeyConfirm);
    ASSERT_EQ(G.Overlay, OverlayOptions);
    EXPECT_EQ(G.OptionCursor, RowMotion);
    ForgetSounds();
    Tap(GLFW_KEY_BACKSPACE);   // Back/Select closes with the confirm sound
    EXPECT_EQ(G.Overlay, OverlayNone);
    EXPECT_EQ(LastSound(), SfxConfirm);
    EXPECT_EQ(G.Paused, 1);
    EXPECT_GT(Drawn(ImgIcons, IconQuit), 0) << "the pause menu is back";
}

TEST_F(OptionsPage, TheEscapeThatOpenedThePageFromPauseDoesNotCloseItUntilPressedAgain) {
    G.LoadGame();
    G.Overlay = OverlayNone;
    G.GameState = StateGame;
    G.Paused = 1;
    G.PauseCursor = 2;
    Step();
    Hold(GLFW_KEY_ESCAPE);   // Escape is bound to Start, which confirms the selected options cog
    Step(10);
    EXPECT_EQ(G.Overlay, OverlayOptions);
    Hold(GLFW_KEY_ESCAPE, false);
    Step();
    saves::RemoveSaves();
    Hold(GLFW_KEY_ESCAPE);
    Step();
    EXPECT_EQ(G.Overlay, OverlayNone);
    EXPECT_TRUE(saves::Exists(saves::SettingsPath));
    Step(10);
    EXPECT_EQ(G.Paused, 1) << "the Escape still held does not resume the game";
}

TEST_F(OptionsPage, APointerSelectsARowFirstAndActivatesItOnTheNextPress) {
    // A press on an unselected slider selects it and changes nothing else.
    ForgetSounds();
    Click(PanelX + 190, RowY(RowMusic));
    EXPECT_EQ(G.OptionCursor, RowMusic);
    EXPECT_EQ(LastSound(), SfxCursor);
    EXPECT_EQ(G.Opt[OptMusicVolume], 7);
    EXPECT_EQ(G.Overlay, OverlayOptions);
    // On the selected slider, a press on a mark sets the value: the fourth mark is 3.
    float step = 320.0f / 11;
    Click(PanelX - 160 + 4 * step - SelectedLift, RowY(RowMusic) - SelectedLift);
    EXPECT_EQ(G.Opt[OptMusicVolume], 3);

    // A two-state row: the first press selects, the second flips it.
    G.OptionScroll = -400;
    G.OptionCursor = RowOverscan;
    Step();
    float y = RowY(RowMotion);
    Click(PanelX, y);
    EXPECT_EQ(G.OptionCursor, RowMotion);
    EXPECT_EQ(G.Opt[OptLessMotion], 0);
    Click(PanelX - SelectedLift, y - SelectedLift);
    EXPECT_EQ(G.Opt[OptLessMotion], 1);
}

TEST_F(OptionsPage, APressBesideTheRowsDragsThePageAndKeysReachRowsOutOfSight) {
    Select(RowMusic);   // a row in the middle, which the page need not scroll to
    int scroll = G.OptionScroll;
    Pointer(60, 300, true);
    Step(2);
    Pointer(60, 250, true);
    Step();
    EXPECT_EQ(G.OptionScroll, scroll - 50);
    Pointer(60, 330, true);
    Step();
    EXPECT_EQ(G.OptionScroll, scroll + 30);
    Pointer(60, 330, false);
    Step(2);
    EXPECT_EQ(G.OptionCursor, RowMusic) << "the drag touched no row";

    // The last row lies far below the canvas; it still takes a confirm, and the page scrolls
    // it into the band 80..H-80, 16 units an update.
    G.OptionScroll = 0;
    G.OptionCursor = RowDebug;
    Tap(KeyConfirm);
    EXPECT_EQ(G.Opt[OptDebugStats], 1);
    Step(60);
    float y = RowY(RowDebug);
    EXPECT_GE(y, 80);
    EXPECT_LE(y, 600 - 80);
}

TEST_F(OptionsPage, TheSettingsFileHoldsWhatWasSetWhenThePageCloses) {
    struct Case {
        int row, opt, value;
    };
    const Case cases[] = {
        {RowSFX, OptSFXVolume, 3},     {RowMusic, OptMusicVolume, 9}, {RowOverscan, OptOverscan, 4},
        {RowMotion, OptLessMotion, 1}, {RowInvertY, OptInvertY, 0},   {RowDebug, OptDebugStats, 1},
    };
    for (const Case& c : cases) {
        Select(c.row);
        bool slider = c.opt == OptSFXVolume || c.opt == OptMusicVolume || c.opt == OptOverscan;
        if (!slider) Tap(KeyConfirm);
        while (slider && G.Opt[c.opt] != c.value) Tap(G.Opt[c.opt] < c.value ? GLFW_KEY_RIGHT : GLFW_KEY_LEFT);
    }
    saves::RemoveSaves();
    Select(RowBack);
    Tap(KeyConfirm);
    ASSERT_EQ(G.Overlay, OverlayNone);
    for (const Case& c : cases) EXPECT_EQ(Saved(c.opt), c.value) << "setting " << c.opt;
}

TEST_F(OptionsPage, VolumesAndOverscanTakeEffectAtTheNextSchedulerPass) {
    Select(RowSFX);
    Tap(GLFW_KEY_LEFT);
    Select(RowMusic);
    Tap(KeyConfirm);
    G.NextUpdate = G.NextRender = G.Mills() + 1000;   // a pass with nothing due
    G.KeepAlive();
    EXPECT_FLOAT_EQ(G.SFXVol, 0.6f);
    EXPECT_FLOAT_EQ(G.MusicVol, 0.0f);

    // The corner marks show where the overscan puts the canvas's edges: at 0 the top left pixel
    // is the mark's, at 10 the picture has shrunk away from the corner.
    auto corner = [&](int overscan) {
        G.Opt[OptOverscan] = overscan;
        Step();
        G.KeepAlive();
        const std::vector<unsigned char>& px = SaveFrame(overscan ? "options_overscan.png" : "options_plain.png");
        return px[0] + px[1] + px[2];
    };
    EXPECT_EQ(corner(0), 3 * 255);
    EXPECT_LT(corner(10), 3 * 255);
}

TEST_F(OptionsPage, PicturesOfThePage) {
    // A row's frame is a full hue; the backdrop behind the rows never comes near full brightness.
    auto frame = [](RGBA p) { return std::max({p.r, p.g, p.b}) > 200; };
    // Just left of a panel (400 wide round x = 400): x 188 lies on the frame only of the selected
    // row, lifted 8 to the left and grown by 6; x 199 lies on every other row's frame.
    auto checkRow = [&](int row, bool selected) {
        SCOPED_TRACE(row);
        int y = (int)RowY(row);
        if (selected) {
            EXPECT_TRUE(frame(PixelAt(188, y - 8)));
            EXPECT_TRUE(frame(PixelAt(595, y - 8)));
        } else {
            EXPECT_FALSE(frame(PixelAt(188, y)));
            EXPECT_TRUE(frame(PixelAt(199, y)));
        }
        // The label in white above the panel's left end.
        int ly = y - 28 - (selected ? 8 : 0);
        EXPECT_GT(CountPixels(196, ly - 8, 320, ly + 8, IsWhite), 60);
    };

    Step(20);
    SaveFrame("options_title.png");
    checkRow(RowBack, true);
    checkRow(RowSFX, false);
    checkRow(RowMusic, false);
    checkRow(RowName, false);
    int back = (int)RowY(RowBack);
    EXPECT_GT(CountPixels(340, back - 18, 450, back + 2, IsWhite), 150) << "Return";
    // SFX Volume at 7: the bar stands on the eighth of eleven marks, 320 / 11 apart from x = 240,
    // at 472.7; the seventh mark, at 443.6, shows no bar. (Each mark's dot sits just below y.)
    int sfx = (int)RowY(RowSFX);
    EXPECT_GT(CountPixels(468, sfx - 14, 477, sfx, IsWhite), 10);
    EXPECT_EQ(CountPixels(439, sfx - 14, 448, sfx, IsWhite), 0);
    // The white marks on the four corners of the canvas.
    for (int x : {1, 798})
        for (int y : {1, 598}) EXPECT_TRUE(IsWhite(PixelAt(x, y))) << x << "," << y;

    // Over the pause, scrolled to the lower rows, Invert Thumbstick Y lifted and showing its state.
    G.LoadGame();
    G.GameState = StateGame;
    G.Paused = 1;
    G.OptionCursor = RowInvertY;
    Step(60);
    SaveFrame("options_pause.png");
    int y = (int)RowY(RowInvertY);
    ASSERT_GE(y, 80);
    ASSERT_LE(y, 520);
    checkRow(RowInvertY, true);
    checkRow(RowController, false);
    EXPECT_GT(CountPixels(320, y - 18, 470, y + 2, IsWhite), 200) << "Inverted";
}

}  // namespace
