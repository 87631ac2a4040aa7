// The default key bindings and the binding editor. The defaults bind the keyboard first, then the
// same twelve buttons of each of the four pads; the order of the calls decides which binding of
// an action is the newest. The editor draws a pad whose parts stand for the bindable buttons, is
// steered with the fixed play keys, and binds the next fresh key or pad button to the selected
// button through the core's capture calls.
#include <algorithm>
#include <cstdio>
#include "game/MyGame.h"

void MyGame::KeyDefaults() {
    // Arrows and keypad, then the letter keys, then the spare keys for the buttons.
    static const int keyboard[][2] = {
        {BtnUp, KeyUp}, {BtnRight, KeyRight}, {BtnDown, KeyDown}, {BtnLeft, KeyLeft},
        {BtnUp, KeyPad8}, {BtnRight, KeyPad6}, {BtnDown, KeyPad5}, {BtnLeft, KeyPad4},
        {Btn1, KeyZ}, {Btn2, KeyX}, {Btn3, KeyC}, {Btn4, KeyV}, {BtnShoulderL, KeyB}, {BtnShoulderR, KeyN},
        {BtnUp, KeyW}, {BtnRight, KeyD}, {BtnDown, KeyS}, {BtnLeft, KeyA},
        {Btn1, KeyK}, {Btn2, KeyL}, {Btn3, KeyJ}, {Btn4, KeyI}, {BtnShoulderL, KeyU}, {BtnShoulderR, KeyO},
        {Btn1, KeySpace}, {Btn1, KeyEnter}, {Btn1, KeyPadEnter},
        {Btn2, KeyLeftControl}, {Btn2, KeyRightControl}, {Btn3, KeyLeftAlt}, {Btn3, KeyRightAlt},
        {Btn4, KeyLeftShift}, {Btn4, KeyRightShift},
        {BtnStart, KeyEscape}, {BtnBack, KeyBackspace},
    };
    for (auto& b : keyboard) SetKey(b[0], b[1]);
    // Direction pad (pad buttons 10..13), face buttons, shoulders, then Start (7) and Back (6).
    static const int pad[][2] = {
        {BtnUp, 10}, {BtnRight, 11}, {BtnDown, 12}, {BtnLeft, 13},
        {Btn1, 0}, {Btn2, 1}, {Btn3, 2}, {Btn4, 3}, {BtnShoulderL, 4}, {BtnShoulderR, 5},
        {BtnStart, 7}, {BtnBack, 6},
    };
    for (int p = 0; p < Pads; p++)
        for (auto& b : pad) SetKey(b[0], PadCode(p, b[1]));
}


// ---- The binding editor ----

constexpr int PadRows = 5, PadColumns = 4;
constexpr int SelectTest = -1, SelectSave = -2;   // what the two rows above the pad select
constexpr int CaptureIdle = 0, CaptureWaitRelease = 1, Capturing = 2;
constexpr int CaptureUpdates = 359, TestUpdates = 359, CaptureLockedUpdates = 2;
constexpr int UpdatesPerSecond = 60;
constexpr float PadBelowBottom = 112;   // the pad's centre line lies this far above the bottom edge
constexpr float EditorButtonsY = -160, SaveAbove = 40, EditorButtonW = 200, EditorButtonH = 32;
// The list of the selected button's bindings: its left edge, and its lowest line above the pad's
// centre line. Inside MyGame's methods the level-set list's member ListY would hide a constant
// of that name, so these carry their own.
constexpr float BindingListX = 8, BindingListY = -128, BindingListGap = 24;
constexpr float StickViewX = 160, StickViewY = -160, StickReach = 32, StickDot = 6;

// Which virtual button each cell of the grid stands for, row by row; -1 past a row's last column.
static const int PadGrid[PadRows][PadColumns] = {
    {BtnShoulderL, BtnShoulderR, -1, -1},
    {BtnUp, Btn4, -1, -1},
    {BtnLeft, BtnRight, Btn3, Btn2},
    {BtnDown, Btn1, -1, -1},
    {BtnBack, BtnStart, -1, -1},
};
static const int LastColumn[PadRows] = {1, 1, 3, 1, 1};

// The name the capture prompt gives each bindable button; the second stick is not bindable here.
static const char* ButtonLabel(int button) {
    static const char* const labels[VirtualButtons] = {
        "Up", "Right", "Down", "Left", "", "", "", "", "Start", "Back/Select",
        "Button 1", "Button 2", "Button 3", "Button 4", "Left Shoulder", "Right Shoulder",
    };
    return button >= 0 && button < VirtualButtons ? labels[button] : "";
}

// ---- The pad picture ----

enum PadShape { ShapeShoulder, ShapeArm, ShapeFace, ShapeMenu };

struct Rgb {
    float r, g, b;
};

// One part of the pad that stands for a button: where it is, how big it is normally and while
// pressed, its colour normally and while selected, and the digit on a face button.
struct PadPart {
    int button;
    PadShape shape;
    float dx, dy, size, pressedSize;
    Rgb normal, lit;
    const char* digit;
    Rgb digitNormal;
};

constexpr Rgb ShoulderGrey{140, 140, 140}, PartLit{40, 140, 200}, PartDark{40, 40, 40};
constexpr Rgb BodyGrey{170, 170, 170}, ShoulderLit{40, 120, 200};
constexpr float ShoulderSelectedSize = 102, MenuTurn = 90, MenuFlat = 0.667f;

static const PadPart ShoulderParts[] = {
    {BtnShoulderL, ShapeShoulder, -153, -16, 96, 100, ShoulderGrey, ShoulderLit, nullptr, {}},
    {BtnShoulderR, ShapeShoulder, 153, -16, 96, 100, ShoulderGrey, ShoulderLit, nullptr, {}},
};
static const PadPart FrontParts[] = {
    {BtnUp, ShapeArm, -150, -40, 40, 50, PartDark, PartLit, nullptr, {}},
    {BtnRight, ShapeArm, -110, 0, 40, 50, PartDark, PartLit, nullptr, {}},
    {BtnDown, ShapeArm, -150, 40, 40, 50, PartDark, PartLit, nullptr, {}},
    {BtnLeft, ShapeArm, -190, 0, 40, 50, PartDark, PartLit, nullptr, {}},
    {Btn1, ShapeFace, 150, 40, 24, 32, {0, 40, 0}, {0, 140, 0}, "1", {0, 60, 0}},
    {Btn2, ShapeFace, 190, 0, 24, 32, {40, 0, 0}, {140, 0, 0}, "2", {60, 0, 0}},
    {Btn3, ShapeFace, 110, 0, 24, 32, {40, 40, 0}, {140, 140, 0}, "3", {60, 60, 0}},
    {Btn4, ShapeFace, 150, -40, 24, 32, {0, 40, 40}, {0, 140, 140}, "4", {0, 60, 60}},
    {BtnStart, ShapeMenu, 26, 52, 24, 32, PartDark, PartLit, nullptr, {}},
    {BtnBack, ShapeMenu, -26, 52, 24, 32, PartDark, PartLit, nullptr, {}},
};

void MyGame::DrawPad(float cx, float by, int selected) {
    auto draw = [&](const PadPart& p) {
        bool lit = p.button == selected;
        float x = cx + p.dx, y = by + p.dy;
        float s = Joy(p.button) > PressedAbove ? p.pressedSize : p.size;
        if (p.shape == ShapeShoulder && lit) s = ShoulderSelectedSize;
        const Rgb& c = lit ? p.lit : p.normal;
        SetCol(c.r, c.g, c.b, 1);
        switch (p.shape) {
        case ShapeArm: Rect(x, y, s, s); break;
        case ShapeMenu:
            // Start, right of the middle, points right; Back/Select points left.
            SetRot(p.dx > 0 ? MenuTurn : -MenuTurn);
            Tri(x, y, s, s * MenuFlat);
            SetRot(0);
            break;
        default: Circle(x, y, s); break;
        }
        if (p.digit) {
            const Rgb& d = lit ? PartLit : p.digitNormal;
            SetCol(d.r, d.g, d.b, 1);
            Text(x - 2, y + 2, p.digit, 1);
        }
    };
    for (const PadPart& p : ShoulderParts) draw(p);
    SetCol(BodyGrey.r, BodyGrey.g, BodyGrey.b, 1);
    Rect(cx, by - 5, 290, 190);
    Circle(cx - 150, by, 100);
    Circle(cx + 150, by, 100);
    SetCol(PartDark.r, PartDark.g, PartDark.b, 1);
    Rect(cx - 150, by, 40, 40);
    for (const PadPart& p : FrontParts) draw(p);
}

// ---- The screen ----

// Up and down wrap through Save and Test; a column past its row's end comes back to the last one.
// Returns what the selected cell stands for: a virtual button, SelectTest or SelectSave.
int MyGame::RedefSelection() {
    if (RedefRow < RowSave) RedefRow = PadRows - 1;
    if (RedefRow > PadRows - 1) RedefRow = RowSave;
    int last = RedefRow < 0 ? 0 : LastColumn[RedefRow];
    RedefColumn = std::clamp(RedefColumn, 0, last);
    if (RedefRow == RowTest) return SelectTest;
    if (RedefRow == RowSave) return SelectSave;
    return PadGrid[RedefRow][RedefColumn];
}

void MyGame::RedefineKeys() {
    AddPlatBG();
    ResetDraw();
    float cx = VirtualW / 2, by = VirtualH - PadBelowBottom;
    int selected = RedefSelection();
    DrawPad(cx, by, selected);

    int& state = KeyLock[LockRedefCapture];
    if (state == CaptureWaitRelease && PlayKeyAll(PlayKeyAction) == 0) state = CaptureIdle;
    if (state == Capturing) CaptureBinding(selected);
    if (state == CaptureIdle) RedefCaptureTimer = 0;
    if (state == CaptureIdle && RedefTestTimer == 0 && RedefCaptureTimer == 0) RedefIdle(cx, by, selected);
    ShowBindings(by, selected);
    ShowCountdowns();
    ShowSticks(cx, by);
}

// One update of a capture. Its first updates only lock every input then held, so the key that
// started it (or any other still down) is taken only once pressed anew.
void MyGame::CaptureBinding(int selected) {
    int& state = KeyLock[LockRedefCapture];
    int code = GetKey();
    RedefLockCount -= 1;
    if (RedefLockCount >= 0) LockForGet();
    if (code > 0 && RedefLockCount < 0) {
        state = CaptureIdle;
        printf("Button Caught %i\n", code);
        fflush(stdout);
        SetKey(selected, code);
    }
    RedefCaptureTimer -= 1;
    if (RedefCaptureTimer < 0) state = CaptureIdle;
    ResetDraw();
    SetSize(2);
    SetCol(255, 255, 255, 1);
    Text(VirtualW / 2, VirtualH * 0.5f - 48, "Hit button for", 1);
    Text(VirtualW / 2, VirtualH * 0.5f + 48, ButtonLabel(selected), 1);
}

// Neither capturing nor testing: the fixed play keys move the selection, and the action key
// captures for the selected button, starts the test or saves and goes back to the options.
void MyGame::RedefIdle(float cx, float by, int selected) {
    const int keys[] = {PlayKeyUp, PlayKeyDown, PlayKeyLeft, PlayKeyRight, PlayKeyAction};
    int held = 0;
    for (int k : keys) held = std::max(held, PlayKeyAll(k));
    ReleaseLatch(LockRedefNav, (float)held);
    int* moves[] = {&RedefRow, &RedefRow, &RedefColumn, &RedefColumn};
    for (int i = 0; i < 4; i++)
        if (TakePress(LockRedefNav, (float)PlayKeyAll(keys[i]))) *moves[i] += i % 2 ? 1 : -1;
    if (TakePress(LockRedefNav, (float)PlayKeyAll(PlayKeyAction))) {
        if (selected == SelectSave) {
            CloseBindingEditor();
        } else if (selected == SelectTest) {
            RedefTestTimer = TestUpdates;
        } else {
            RedefLockCount = CaptureLockedUpdates;
            KeyLock[LockRedefCapture] = Capturing;
            RedefCaptureTimer = CaptureUpdates;
        }
    }
    ResetDraw();
    DrawRedefButton(cx, by + EditorButtonsY, "Test", selected == SelectTest, 0);
    DrawRedefButton(cx, by + EditorButtonsY - SaveAbove, "Save", selected == SelectSave, 128);
}

// A bar with its word in yellow running down to red (Test) or orange (Save).
void MyGame::DrawRedefButton(float x, float y, const char* text, bool lit, float bottomGreen) {
    if (lit)
        SetGradient(0, 100, 200, 1, 0, 100, 200, 1);
    else
        SetGradient(0, 120, 120, 1, 0, 60, 120, 1);
    Rect(x, y, EditorButtonW, EditorButtonH);
    SetGradient(255, 255, 0, 1, 255, bottomGreen, 0, 1);
    SetSize(1);
    Text(x, y, text, 1);
}

// The selected button's bindings at the left edge, the newest lowest; pad controls of pads that
// are not connected are left out.
void MyGame::ShowBindings(float by, int selected) {
    ResetDraw();
    SetSize(0.8f);
    if (selected < 0) return;
    float y = by + BindingListY;
    for (int row = BindingRows - 1; row >= 0; row--) {
        int code = KeyValue(selected, row);
        if (code <= 0) continue;
        std::string name = KeyName(code);
        if (name == "N/A") continue;
        Text(BindingListX, y, name, 0);
        y -= BindingListGap;
    }
}

// The seconds left of the test or the capture, with a dot running round them once a second.
void MyGame::ShowCountdowns() {
    RedefTestTimer -= 1;
    for (int t : {RedefTestTimer, RedefCaptureTimer}) {
        if (t <= 0) continue;
        ResetDraw();
        SetSize(2);
        float a = (t % UpdatesPerSecond) * 6.0f;
        SetCol(100, 255, 100, 1);
        Circle(VirtualW / 2 + 48 * Sin(a), VirtualH / 2 - 48 * Cos(a), 6);
        SetCol(255, 100, 100, 1);
        Text(VirtualW / 2, VirtualH / 2, fstr("%i", t / UpdatesPerSecond), 1);
    }
    RedefTestTimer = std::max(RedefTestTimer, 0);
    RedefCaptureTimer = std::max(RedefCaptureTimer, 0);
}

// Where the first and the second stick point, each in a faint box.
void MyGame::ShowSticks(float cx, float by) {
    ResetDraw();
    struct View {
        float x;
        int up, right, down, left;
    };
    const View views[] = {{cx - StickViewX, BtnUp, BtnRight, BtnDown, BtnLeft},
                          {cx + StickViewX, BtnUp2, BtnRight2, BtnDown2, BtnLeft2}};
    float y = by + StickViewY;
    for (const View& v : views) {
        SetCol(255, 255, 255, 0.15f);
        Circle(v.x, y, StickReach);
        Rect(v.x, y, 2 * StickReach, 2 * StickReach);
    }
    for (const View& v : views) {
        SetCol(255, 100, 100, 1);
        Rect(v.x + StickReach * (Joy(v.right) - Joy(v.left)), y + StickReach * (Joy(v.down) - Joy(v.up)),
             StickDot, StickDot);
    }
    SetRot(0);
}
