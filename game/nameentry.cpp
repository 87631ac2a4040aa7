// On-screen entry of the player's name: twelve cells, each a character of the core's 64-symbol
// alphabet picked from a scrolling column with Up and Down, Left and Right between the cells,
// Button 1 on to the next cell, Button 2 to delete, and Buttons 3 and 4, Escape or Enter to
// finish. The name lives in the settings, two cells to an entry of Opt from OptName on.
#include <algorithm>
#include "game/MyGame.h"

constexpr int NameCells = 12;
constexpr int CodeBits = 63;           // a cell's code is 6 bits
constexpr int OddCellShift = 8;        // an odd cell sits in bits 8..13 of its entry, an even one in 0..5
constexpr int PickerReach = 4;         // characters shown above and below the selected one
constexpr float CellGap = 40, CellW = 36, CellH = 64, FirstCellX = -220, PickerGap = 64;
constexpr float PickThreshold = 0.3f, MoveThreshold = 0.4f;
// Held, Up or Down changes the character at once, then after 30, 22, 14 and 6 updates, then
// every 2. The step is taken while the cells are drawn and the count after them, so a key held
// as the screen opens steps only from its second update.
constexpr KeyRepeat PickRepeat = {MyGame::LockNameRepeat, MyGame::LockNameGap, 30, 8, 2};

static int NameCode(const int* opt, int cell) {
    int entry = opt[OptName + cell / 2];
    return (cell % 2 ? entry >> OddCellShift : entry) & CodeBits;
}

// Rebuilds the cell's entry from its two codes, so stray bits in it are gone after any write.
static void SetNameCode(int* opt, int cell, int code) {
    int first = cell - cell % 2;
    int even = cell == first ? code : NameCode(opt, first);
    int odd = cell == first ? NameCode(opt, first + 1) : code;
    opt[OptName + cell / 2] = (odd << OddCellShift) + (even & CodeBits);
}

std::string MyGame::ShowName() {
    std::string name;
    int used = 0;
    for (int i = 0; i < NameCells; i++) {
        int code = NameCode(Opt, i);
        name += Char64b(code);
        if (code > 0) used++;
    }
    return used > 0 ? name : "Enter Your Name";
}

void MyGame::EnterYourName() {
    // The cursor is the options page's: whatever it held, the cells are 0..11.
    OptionCursor = std::clamp(OptionCursor, 0, NameCells - 1);
    float cx = VirtualW / 2, cy = VirtualH / 2;
    AddPlatBG();
    ResetDraw();
    SetGradient(255, 255, 64, 1, 255, 128, 64, 1);
    SetSize(1.5f);
    Text(cx, 32, "Enter Your Name", 1);
    ResetDraw();

    for (int i = 0; i < NameCells; i++) {
        float x = cx + FirstCellX + CellGap * i;
        bool current = i == OptionCursor;
        if (current)
            SetCol(0, 128, 0, 0.5f);
        else
            SetCol(0, 0, 0, 0.5f);
        Rect(x, cy, CellW, CellH);
        SetCol(255, 255, 255, 1);
        Text(x, cy, fstr("%c", Char64b(NameCode(Opt, i))), 1);
        Alpha(0.7f);
        if (current) PickNameCharacter(i);
    }
    EditNameCells();
}

// The column of characters around the selected cell's own, which Up and Down scroll through. The
// cell is written back every update, changed or not.
void MyGame::PickNameCharacter(int cell) {
    float x = VirtualW / 2 + FirstCellX + CellGap * cell, cy = VirtualH / 2;
    int code = NameCode(Opt, cell);
    for (int k = -PickerReach; k <= PickerReach; k++) Text(x, cy + PickerGap * k, fstr("%c", Char64b(code + k)), 1);
    if (RepeatStep(PickRepeat, Joy(BtnUp) > PickThreshold)) {
        code = (code + CodeBits) & CodeBits;
        PlaySFX(SfxCursor, 0.5f);
    } else if (RepeatStep(PickRepeat, Joy(BtnDown) > PickThreshold)) {
        code = (code + 1) & CodeBits;
        PlaySFX(SfxCursor, 0.6f);
    }
    SetNameCode(Opt, cell, code);
}

void MyGame::EditNameCells() {
    RepeatCount(PickRepeat, Joy(BtnUp) < PickThreshold && Joy(BtnDown) < PickThreshold);

    int& c = OptionCursor;
    ReleaseLatch(LockNameStep, std::max(Joy(BtnLeft), Joy(BtnRight)));
    for (int step : {1, -1}) {
        if (!TakePress(LockNameStep, Joy(step > 0 ? BtnRight : BtnLeft), MoveThreshold)) continue;
        c = (c + NameCells + step) % NameCells;
        PlaySFX(SfxConfirm, step > 0 ? 1.2f : 0.8f);
    }

    float enter = (float)PlayKey(PlayKeyEnter), escape = (float)PlayKey(PlayKeyEscape);
    ReleaseLatch(LockNameAction, std::max({Joy(Btn1), Joy(Btn2), enter, escape}));
    // Button 1 carries the character on to the next cell. Enter is bound to Button 1 too, but
    // it finishes the entry instead.
    if (enter == 0 && c < NameCells - 1 && TakePress(LockNameAction, Joy(Btn1), MoveThreshold)) {
        int code = NameCode(Opt, c);
        c += 1;
        SetNameCode(Opt, c, code);
        PlaySFX(SfxConfirm, 1.5f);
    }
    if (TakePress(LockNameAction, Joy(Btn2), MoveThreshold)) {
        SetNameCode(Opt, c, 0);
        if (c > 0) c -= 1;
        PlaySFX(SfxConfirm, 0.5f);
    }
    if (TakePress(LockNameAction, std::max({Joy(Btn3), Joy(Btn4), escape, enter}), MoveThreshold)) CloseNameEntry();
}
