// The menu screen: the backdrop with the title logo, then either the title page (four round
// buttons: Credits, Quit, Start, Options) or the scrolling list of level sets with the scoreboard
// panel beside it. Choosing a level set starts a game. Relies on the icon, options, menu and logo
// images and on the confirm and cursor sounds.
#include <algorithm>
#include <cmath>
#include "game/MyGame.h"

static const char* const LevelSetNames = "Dungeon Escape|Garden Grounds|Sky High";

constexpr float LogoZoomStep = 0.1f, LogoZoomJump = 5.0f;   // per update; the jump with less motion

// ---- The menu screen ----

void MyGame::DoMenu() {
    Menu_Background();
    float zoom = LogoZoomStep + (Opt[OptLessMotion] == 1 ? LogoZoomJump : 0);
    if (MenuPage == 0) {
        LogoZoom -= zoom;
        Menu_Start();
        // The scoreboard panel starts again from its first page whenever the list opens.
        PanelTimer = PanelSlide = PanelPage = 0;
    }
    // Read again, so the list opens in the update in which Start was chosen.
    if (MenuPage == 1) {
        LogoZoom += zoom;
        Menu_Default(LevelSetNames);
        DisplayScoreboard();
    }
}

// The clear colour eases to a dark blue behind the menu picture, and the logo stands near the
// top: full size on the title page, half size above the list.
void MyGame::Menu_Background() {
    float W = VirtualW, H = VirtualH;
    FadeCLS(0, 0, 140, 8);
    ResetDraw();
    SetSize(2.25f);
    DrawImg(ImgMenu, W / 2, H / 2, 0);
    SetSize(1.0f);
    LogoZoom = std::clamp(LogoZoom, 1.0f, 2.0f);
    float s = (W - 32) / 1024;
    if (s * 512 > H - 196) s = (H - 196) / 512;
    s = s / LogoZoom;
    SetSize(s);
    SetRot(0);
    DrawImg(ImgLogo, W / 2, s * 256 + 16, 0);
    ResetDraw();
}

// ---- Title page ----

enum TitleButtonId { TitleCredits = -2, TitleQuit = -1, TitleStart = 0, TitleOptions = 1 };

// How each button looks: radius and size, normal and highlighted, and the label under it.
struct TitleLook {
    float radius, litRadius, size, litSize;
    const char* label;
};

static const TitleLook& LookOf(int id) {
    static const TitleLook looks[] = {
        {32, 48, 0.5f, 0.75f, "Credits"},
        {32, 48, 1.0f, 1.5f, nullptr},
        {64, 80, 0.5f, 0.75f, "Start"},
        {32, 48, 0.5f, 0.75f, "Options"},
    };
    return looks[std::clamp(id, (int)TitleCredits, (int)TitleOptions) - TitleCredits];
}

static float TitleX(int id, float W) {
    switch (id) {
    case TitleCredits: return 52;
    case TitleQuit: return std::max(W / 2 - 160, 128.0f);
    case TitleStart: return W / 2;
    default: return W - 52;
    }
}

// Neighbours along the row Credits, Quit, Start, Options, wrapping at both ends.
static int LeftOf(int id) { return id == TitleCredits ? TitleOptions : id - 1; }
static int RightOf(int id) { return id == TitleOptions ? TitleCredits : id + 1; }

void MyGame::Menu_Start() {
    int escape = PlayKey(PlayKeyEscape);
    ReleaseLatch(LockEscape, (float)escape);
    if (TakePress(LockEscape, (float)escape)) QuitProgram();

    // Start or Button 1 confirm, Button 2 cancels; swapped for players used to the other way.
    float confirm = std::max(Joy(BtnStart), Joy(Btn1)), cancel = Joy(Btn2);
    if (Opt[OptSwapButtons] == 1) std::swap(confirm, cancel);

    // Latches are freed before the buttons act, so that the locks of an action stand for the
    // page it opens in this same update: the list takes Start and Button 2 as back, and must not
    // see the press that opened it.
    ReleaseLatch(LockConfirm, confirm);
    ReleaseLatch(LockCancel, cancel);
    ReleaseLatch(LockStep, std::max(Joy(BtnLeft), Joy(BtnRight)));
    ReleaseTouches();

    ResetDraw();
    for (int id : {TitleStart, TitleQuit, TitleOptions, TitleCredits}) TitleButton(id, confirm);
}

// One title button: drawn, then moved from or pressed by the keys while highlighted, and by a
// pointer on it: a first press highlights it, a press after letting go activates it.
void MyGame::TitleButton(int id, float confirm) {
    const TitleLook& look = LookOf(id);
    bool lit = MenuCursor == id;
    float x = TitleX(id, VirtualW), y = VirtualH - 96;
    float r = lit ? look.litRadius : look.radius, s = lit ? look.litSize : look.size;
    DrawTitleButton(id, x, y, r, s);
    if (look.label) {
        SetSize(s + 0.25f);
        Text(x, y + r, look.label, 1);
    }
    int hit = MouseIn_Radius(x, y, r + 16);

    if (lit) {
        if (TakePress(LockStep, Joy(BtnLeft))) MoveTitleCursor(LeftOf(id));
        if (TakePress(LockStep, Joy(BtnRight))) MoveTitleCursor(RightOf(id));
        if (TakePress(LockConfirm, confirm)) TitleAction(id);
    }
    bool down = hit > 0 && TouchDown(hit - 1) > 0;
    if (MenuCursor == id && TakeTouch(hit, down)) TitleAction(id);
    if (MenuCursor != id && TakeTouch(hit, down)) MoveTitleCursor(id);
    ResetDraw();
}

void MyGame::DrawTitleButton(int id, float x, float y, float r, float s) {
    switch (id) {
    case TitleStart:
        // A green disc, dark in the middle, with a light triangle pointing right.
        SetGradient(100, 255, 100, s, 0, 150, 0, s);
        Circle(x, y, r);
        SetRot(90);
        SetGradient(120, 255, 120, s, 80, 180, 80, s);
        Tri_Fix(x, y, 0.85f * r, 0.85f * r, 0.25f);
        ResetDraw();
        break;
    case TitleQuit:
        SetSize(s);
        DrawImg(ImgIcons, x, y, IconQuit);
        break;
    case TitleOptions:
        // The cog turns while highlighted, its two layers against each other.
        if (MenuCursor == id) CogAngle = (CogAngle + 1) % 360;
        SetSize(r / 32);
        SetCol(255, 255, 255, 1.0f);
        SetRot(-CogAngle);
        DrawImg(ImgIcons, x, y, IconCogOuter);
        SetRot(CogAngle);
        DrawImg(ImgIcons, x, y, IconCogInner);
        ResetDraw();
        break;
    default:
        SetSize(r / 32);
        DrawImg(ImgIcons, x, y, IconCredits);
        ResetDraw();
        break;
    }
}

void MyGame::TitleAction(int id) {
    switch (id) {
    case TitleStart: ShowLevelSets(); break;
    case TitleQuit: QuitProgram(); break;
    case TitleOptions: OpenOptionsFromTitle(); break;
    default: OpenCredits(); break;
    }
}

void MyGame::MoveTitleCursor(int id) {
    MenuCursor = id;
    LockKeys();
    PlaySFX(SfxCursor, 1.0f);
}

// ---- Level-set page ----

constexpr float ListX = 228, ListBarW = 256, ListBarH = 32;   // the bars, centred on ListX
constexpr float ListStep = 46;                  // rows apart in a landscape window; the resting places
// Held, a direction steps at once, then after 24, 18, 12 and 6 updates, then every 3; the
// splash's hold-off runs down the same count.
constexpr KeyRepeat ListRepeat = {LockStep, MyGame::LockRepeatGap, 24, 6, 3};
constexpr float DirectionsIdleBelow = 0.25f;    // all four directions below this restart the repeat

// A selection outside the list (a settings file may hold anything) wraps round to the other end.
static int WrapLevelSet(int set, int n) {
    if (set < 1) return n;
    if (set > n) return 1;
    return set;
}

// Colour of row i: blue, green and red for the three sets.
static float RowHue(int i) {
    static const float hues[] = {220, 120, 0};
    return i < 3 ? hues[i] : (i + 4) * 50.0f;
}

// The rows scroll so that the selected one comes to rest near a focus line above the bottom edge;
// rows fade out with their distance from it. A press on a row selects it, a press on the selected
// row (after letting go) or a confirm starts the game; the back arrow or a back key returns to the
// title page. Up/Left and Down/Right step through the sets, repeating faster while held.
void MyGame::Menu_Default(const std::string& items) {
    float W = VirtualW, H = VirtualH;
    int n = SplitCount(items, '|');
    Opt[OptLevelSet] = WrapLevelSet(Opt[OptLevelSet], n);
    bool portrait = H > W;
    float sp = portrait ? 58 : ListStep, focus = portrait ? H - 180 : H - 128, z = portrait ? 1.2f : 1.0f;
    // In a portrait window the rows spread wider but keep the landscape resting places, lowered.
    float target = (H - 128) - (Opt[OptLevelSet] - 1) * ListStep - (portrait ? 64 : 0);

    ReleaseTouch(TouchAny, PointerDown > 0);
    ListY = ListY - (ListY - target) / 4;

    bool chosen = false;
    ResetDraw();
    for (int i = 0; i < n; i++) {
        SetSize(z);
        float y = ListY + i * sp, hue = RowHue(i);
        float d = std::fabs(focus - y);
        if (d >= 2.4f * sp) continue;
        float fade = d <= 1.2f * sp ? 1 : 1 - (d - 1.2f * sp) / (1.2f * sp);
        bool selected = i == Opt[OptLevelSet] - 1;

        InkRot(hue, 0.5f, 0.5f);
        Alpha(selected ? 0.7f : 0.3f * fade);
        Rect(ListX, y, ListBarW, ListBarH);
        bool press = MouseIn_Centered(ListX, y, ListBarW, ListBarH) > 0 && PointerDown > 0;
        if (!selected && TakeTouch(TouchAny, press)) {
            PlaySFX(SfxConfirm);
            Opt[OptLevelSet] = i + 1;
            PanelTimer = PanelPage = 0;
        }
        if (i == Opt[OptLevelSet] - 1 && TakeTouch(TouchAny, press)) chosen = true;

        SetRot(90);
        InkRot(hue, 0.5f, 1.0f);
        Alpha(0.3f * fade);
        Tri(116, y, 32, 16);

        float x = 100;
        if (i == Opt[OptLevelSet] - 1) {
            x = 132;
            SetSize(1.3f * z);
        }
        SetRot(0);
        InkRot(hue, 0.8f, 1.5f);
        Alpha(fade);
        Text(x, y, Trim(Split(items, '|', i + 1)));
    }

    // Escape is bound to Start: while it is down, Start means back, not choose.
    float confirm = std::max(Joy(Btn1), Joy(BtnStart));
    ReleaseLatch(LockConfirm, confirm);
    if (PlayKey(PlayKeyEscape) == 0 && TakePress(LockConfirm, confirm)) {
        LockKeys();
        chosen = true;
    }

    RepeatCount(ListRepeat, std::max({Joy(BtnUp), Joy(BtnRight), Joy(BtnDown), Joy(BtnLeft)}) < DirectionsIdleBelow);
    for (int step : {-1, 1}) {
        float held = step < 0 ? std::max(Joy(BtnUp), Joy(BtnLeft)) : std::max(Joy(BtnDown), Joy(BtnRight));
        if (!RepeatStep(ListRepeat, held > PressedAbove)) continue;
        Opt[OptLevelSet] += step;
        PlaySFX(SfxCursor, step < 0 ? 1.2f : 0.8f);
        PanelTimer = PanelPage = 0;
    }
    Opt[OptLevelSet] = WrapLevelSet(Opt[OptLevelSet], n);

    if (chosen) StartGame();

    ResetDraw();
    SetSize(2.0f);
    SetCol(255, 200, 200, 0.75f);
    DrawImg(ImgOptions, 32, 32, OptIconBack);
    if (TakeTouch(TouchAny, MouseIn_Centered(32, 32, 64, 64) > 0 && PointerDown > 0)) ShowTitlePage();

    float back = std::max(Joy(Btn2), Joy(BtnStart));
    ReleaseLatch(LockCancel, back);
    if (TakePress(LockCancel, back)) ShowTitlePage();
}
