// The options page: a scrollable list of rows laid out anew in every update, each row drawing
// itself and handling the input meant for it in the same pass. Sliders set the two volumes and
// the overscan, two-state rows flip a setting, and action rows close the page or open the name
// entry, full screen and the binding editor. Relies on the options sheet for the row icons, on
// the shared latches and on Save for keeping what changed.
#include <algorithm>
#include <iterator>
#include "game/MyGame.h"

constexpr int FirstRowY = 64;        // layout y of the first row
constexpr int HeadingHalf = 28;      // a heading takes twice this, its text in the middle
constexpr int RowStep = 86;          // layout height of a slider or two-state row
constexpr float BandMargin = 128;    // rows further outside the canvas are neither drawn nor touched
// The selected row is brought back inside the band AutoScrollEdge..H - AutoScrollEdge.
constexpr int AutoScrollEdge = 80, AutoScrollStep = 16;
constexpr float PanelW = 400, PanelH = 32, FrameRim = 4, ShadowOffset = 1;
constexpr float Raised = 8, RaisedGrow = 6;       // the selected row lifts up and left, its frame grows
constexpr float PanelDim = 0.15f, PanelLit = 0.35f;
constexpr float IconX = -182, LabelX = -196, LabelY = -28, HeadingX = -224;
constexpr float SliderLeft = -160, SliderSpan = 320;
constexpr float SelectPitch = 1.5f, ValuePitch = 1.0f;
constexpr float CornerMark = 8;

// The setting a row edits, or null for an action row (index -1) or an index outside Opt.
static int* Setting(MyGame& g, int index) {
    return index >= 0 && index < (int)std::size(g.Opt) ? &g.Opt[index] : nullptr;
}

void MyGame::Options() {
    AddPlatBG();
    ResetDraw();
    OptionRowY = FirstRowY;
    OptionRowCount = 0;
    OptionsList();
    ResetDraw();

    // Up and Down step the cursor once per press; the clamp comes after the sound, so a step
    // against either end is still heard.
    ReleaseLatch(LockOptionCursor, std::max(Joy(BtnUp), Joy(BtnDown)));
    ReleaseLatch(LockStep, std::max(Joy(BtnLeft), Joy(BtnRight)));
    for (int step : {-1, 1}) {
        if (!TakePress(LockOptionCursor, Joy(step < 0 ? BtnUp : BtnDown))) continue;
        OptionCursor += step;
        PlaySFX(SfxCursor, SelectPitch);
    }
    OptionCursor = std::clamp(OptionCursor, 0, std::max(OptionRowCount - 1, 0));

    ReleaseLatch(LockClose, Joy(BtnBack));
    if (TakePress(LockClose, Joy(BtnBack))) BackFromOptions();
    ReleaseTouches();

    // A press that no row took drags the page along with the pointer's vertical movement.
    if (PointerDown > 0 && KeyLock[LockOptionRow] <= 0) {
        if (KeyLock[LockOptionRow] == 0) DragLastY = (int)MouseY();
        KeyLock[LockOptionRow] = -1;
        OptionScroll = (int)(MouseY() - DragLastY + OptionScroll);
        DragLastY = (int)MouseY();
    }
}

void MyGame::OptionsList() {
    // Escape closes the page once it has been let go since the page opened, so the Escape that
    // confirmed the pause menu's options button does not close it again at once.
    float escape = (float)PlayKey(PlayKeyEscape);
    ReleaseLatch(LockEscape, escape);
    if (TakePress(LockEscape, escape)) CloseOptions();

    if (AddToggleOption(-1, OptIconBack, "Back", "Return", "Return") > -1) CloseOptions();
    AddOptionLabel("Sound");
    AddLinearOption(OptSFXVolume, OptIconSound, "SFX Volume", 10);
    AddLinearOption(OptMusicVolume, OptIconMusic, "Music Volume", 10);
    AddOptionLabel("Player");
    std::string name = ShowName();
    if (AddToggleOption(-1, OptIconName, "Online Name", name, name) > -1) OpenNameEntry();
    AddOptionLabel("Screen");
    if (AddToggleOption(-1, OptIconScreen, "Fullscreen [F11]", "Switch", "Switch") > -1) {
        FlipFullscreen();
        LockKeys();
        Save();
    }
    AddToggleOption(OptLessMotion, OptIconMotion, "Motion Reduction", "Normal", "Less Motion");
    AddLinearOption(OptOverscan, OptIconScreen, "Overscan", 10);
    AddOptionLabel("Input");
    if (AddToggleOption(-1, OptIconController, "Controller", "Define", "Define") > -1) OpenBindingEditor();
    AddToggleOption(OptInvertY, OptIconStick, "Invert Thumbstick Y", "Normal", "Inverted");
    AddOptionLabel("System");
    if (AddToggleOption(OptDebugStats, OptIconStats, "Debug Stats [F1]", "Off", "On") > -1)
        DebugMode = Opt[OptDebugStats];

    // Marks on the four corners of the canvas show where the overscan puts the screen's edges.
    ResetDraw();
    float W = VirtualW, H = VirtualH;
    for (float x : {0.0f, W})
        for (float y : {0.0f, H}) Rect(x, y, CornerMark, CornerMark);
}

void MyGame::AddOptionLabel(const std::string& label) {
    float y = (float)(OptionRowY + OptionScroll);
    OptionRowY += HeadingHalf;
    if (y > -BandMargin && y < VirtualH + BandMargin) {
        SetSize(0.7f);
        Text((float)(int)(VirtualW / 2) + HeadingX, y, label, 0);
        SetSize(1);
    }
    OptionRowY += HeadingHalf;
}

// ---- What the slider and the two-state row share ----

// Places the row, keeps the selected row inside the canvas, and draws its frame, icon and label
// when it lies near enough to the canvas to be seen.
MyGame::OptionRowPlace MyGame::BeginOptionRow(int icon, const std::string& label) {
    OptionRowPlace row;
    row.x = (float)(int)(VirtualW / 2);
    row.y = (float)(OptionRowY + OptionScroll);
    row.selected = OptionCursor == OptionRowCount;
    row.touched = false;
    if (row.selected && row.y < AutoScrollEdge) OptionScroll += AutoScrollStep;
    if (row.selected && row.y > VirtualH - AutoScrollEdge) OptionScroll -= AutoScrollStep;
    row.drawn = row.y > -BandMargin && row.y < VirtualH + BandMargin;
    if (!row.drawn) return row;

    SetCol(0, 0, 0, 0.5f);
    Rect(row.x + ShadowOffset, row.y + ShadowOffset, PanelW + FrameRim, PanelH + FrameRim);
    Alpha(1);
    float grow = 0, panel = PanelDim;
    if (row.selected) {
        row.x -= Raised;
        row.y -= Raised;
        grow = RaisedGrow;
        panel = PanelLit;
    }
    row.touched = MouseIn_Centered(row.x, row.y, PanelW, PanelH) != 0 && TouchDown() != 0;
    // The hue follows the row's layout place, so each row keeps its colour while it scrolls.
    InkRot((float)OptionRowY);
    Rect(row.x, row.y, PanelW + FrameRim + grow, PanelH + FrameRim + grow);
    InkRot((float)OptionRowY, 1, panel);
    Rect(row.x, row.y, PanelW, PanelH);
    SetCol(255, 255, 255, 1);
    DrawImg(ImgOptions, row.x + IconX, row.y, icon);
    SetSize(0.75f);
    Text(row.x + LabelX, row.y + LabelY, label, 0);
    SetSize(1);
    return row;
}

void MyGame::EndOptionRow() {
    OptionRowY += RowStep;
    OptionRowCount += 1;
}

// Button 1, Button 2 or Enter (or a pad's Start button, whatever the bindings).
float MyGame::OptionConfirm() {
    return std::max({Joy(Btn1), Joy(Btn2), (float)PlayKeyAll(PlayKeyEnter)});
}

// The rows' latch comes free, and a drag ends, once every confirm and the pointer are let go.
void MyGame::ReleaseOptionRow() { ReleaseLatch(LockOptionRow, std::max(OptionConfirm(), (float)MouseDown())); }

// A pointer press on a row that is not selected only selects it.
void MyGame::SelectOptionRow(const OptionRowPlace& row) {
    if (row.selected || !TakePress(LockOptionRow, row.touched ? 1.0f : 0.0f)) return;
    OptionCursor = OptionRowCount;
    PlaySFX(SfxCursor, SelectPitch);
}

// ---- Rows ----

// A row of max + 1 marks with a bar on the value. Left and Right step it, a confirm turns it off
// and back to full, and a pointer on the selected row's marks sets it (and then drags along).
int MyGame::AddLinearOption(int opt, int icon, const std::string& label, int max) {
    OptionRowPlace row = BeginOptionRow(icon, label);
    int* value = Setting(*this, opt);
    if (row.drawn) {
        float step = SliderSpan / (max + 1);
        for (int i = 0; i <= max; i++) {
            float x = row.x + SliderLeft + step + i * step;
            Text(x, row.y, ".", 1);
            bool pointed = MouseIn_Centered(x, row.y, step, PanelH) != 0;
            if (value && pointed && row.touched && row.selected && KeyLock[LockOptionRow] == 0) {
                if (*value != i) PlaySFX(SfxCursor, ValuePitch);
                *value = i;
            }
            if (value && *value == i) Text(x, row.y, "|", 1);
        }
    }
    if (value && row.selected && TakePress(LockOptionRow, OptionConfirm())) {
        *value = *value > 0 ? 0 : max;
        PlaySFX(SfxCursor, ValuePitch);
    }
    if (value && row.selected && *value > 0 && TakePress(LockStep, Joy(BtnLeft))) {
        *value -= 1;
        PlaySFX(SfxCursor, ValuePitch);
    }
    if (value && row.selected && *value < max && TakePress(LockStep, Joy(BtnRight))) {
        *value += 1;
        PlaySFX(SfxCursor, ValuePitch);
    }
    SelectOptionRow(row);
    ReleaseOptionRow();
    EndOptionRow();
    return -1;
}

// A row showing text0 or text1 by its setting. A confirm, or a pointer press once the row is
// selected, flips the setting and reports the activation with 1 (else -1). An action row (index
// -1) has no setting: it shows text0 and only reports.
int MyGame::AddToggleOption(int opt, int icon, const std::string& label, const std::string& text0,
                            const std::string& text1) {
    OptionRowPlace row = BeginOptionRow(icon, label);
    int* value = Setting(*this, opt);
    int shown = value ? *value : 0;
    if (row.drawn && (shown == 0 || shown == 1)) Text(row.x, row.y, shown == 0 ? text0 : text1, 1);
    SelectOptionRow(row);
    ReleaseOptionRow();
    int result = -1;
    bool selected = OptionCursor == OptionRowCount;
    float press = std::max(OptionConfirm(), row.touched ? 1.0f : 0.0f);
    if (selected && TakePress(LockOptionRow, press)) {
        // The flip holds off the sliders' Left/Right steps too, until they are let go.
        KeyLock[LockStep] = 1;
        if (value) *value = 1 - *value;
        PlaySFX(SfxConfirm);
        result = 1;
    }
    EndOptionRow();
    return result;
}
