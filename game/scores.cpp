// The scoreboards of the three level sets (best five and last five of each, inside Scoreboards,
// saved whole in the score file), the panel that shows them beside the level-set list, and the
// line of play information at the top of the play screen.
#include <algorithm>
#include <climits>
#include <cmath>
#include "game/MyGame.h"

constexpr int PanelWidth = 180, PanelHeight = 360;
constexpr int PanelShown = -180, PanelHidden = 64, PanelStep = 16;
constexpr int PageUpdates = 300;        // a page lasts 301 updates
constexpr int SlideInUntil = 30, SlideOutFrom = 270;
constexpr int LockPanelPage = Btn4;     // KeyLock entry of the next-page button

// The chosen level set, 1..3 whatever the settings say.
int MyGame::LevelSet() {
    int w = Opt[OptLevelSet];
    return w < 1 ? 1 : w > 3 ? 3 : w;
}

int* MyGame::Scoreboard() { return &Scoreboards[ScoreboardStride * LevelSet()]; }

// The finished game's score as a board entry.
static int Entry(float s) {
    if (!(s > 0)) return 0;
    return s >= (float)INT_MAX ? INT_MAX : (int)s;
}

void MyGame::HandleDefaultScoreboards() {
    int* b = Scoreboard();
    float s = PlayState[Score];
    // A score enters the best five above the first entry it beats; an equal one goes below.
    for (int p = 0; p < BoardPlaces; p++) {
        if (!(s > (float)b[Top5 + p])) continue;
        for (int i = BoardPlaces - 1; i > p; i--) b[Top5 + i] = b[Top5 + i - 1];
        b[Top5 + p] = Entry(s);
        break;
    }
    for (int i = BoardPlaces - 1; i > 0; i--) b[Last5 + i] = b[Last5 + i - 1];
    b[Last5] = Entry(s);
}

// One update of the panel: it slides in from the right, shows a page, slides out, and comes back
// with the other page; a click or Button 4 turns the page at once.
void MyGame::DisplayScoreboard() {
    float W = VirtualW, H = VirtualH;
    PanelTimer += 1;
    if (PanelTimer < 0 || PanelTimer > PageUpdates) {
        PanelTimer = 0;
        PanelPage += 1;
    }
    if (PanelTimer < SlideInUntil) PanelSlide -= PanelStep;
    if (PanelTimer > SlideOutFrom) PanelSlide += PanelStep;
    if (PanelSlide < PanelShown) PanelSlide = PanelShown;
    if (PanelSlide > PanelHidden) PanelSlide = PanelHidden;
    float x = std::trunc(W + PanelWidth / 2 - 8 + PanelSlide);
    if (Opt[OptLessMotion] == 1) x = std::trunc(W + PanelWidth / 2 - 8 - PanelWidth);

    ResetDraw();
    SetCol(0, 0, 0, 0.5f);
    Rect(x, H / 2, PanelWidth, PanelHeight);
    ResetDraw();
    SetCol(255, 255, 255, 1);
    SetSize(1);
    if (PanelPage > 1 || PanelPage < 0) PanelPage = 0;

    const int* b = Scoreboard();
    Text(x, H / 2 - 170, PanelPage == 1 ? "Last 5" : "Top 5", 1);
    for (int i = 0; i < BoardPlaces; i++) {
        float dx = 0, dy = 0;
        int shown = PanelPage == 1 ? b[Last5 + i] : b[Top5 + i];
        // The latest game's place among the best wobbles.
        if (PanelPage == 0 && shown == b[Last5] && shown > 0) {
            dx = 4 * Sin(Mills() * 0.25f);
            dy = -3 * Cos(Mills() * 0.4f);
        }
        Text(x + PanelWidth / 2 + dx, H / 2 - 139.5f + 67 * i + dy + 30, fstr("%08d", shown), 2);
    }

    // A pointer pressed anywhere turns the page as well, and keeps it sliding out while held.
    float press = std::max(Joy(Btn4), (float)PointerDown);
    ReleaseLatch(LockPanelPage, press);
    if (TakePress(LockPanelPage, press) || PointerDown > 0) PanelTimer = SlideOutFrom;
}

// The eased score, the board entry to beat next, the bonus left and a row of life icons.
void MyGame::BumblesquawkScoreDisplay(int showLives) {
    float W = VirtualW, score = PlayState[Score];
    const int* b = Scoreboard();
    ResetDraw();
    SetSize(1);
    SetCol(150, 255, 150, 0.8f);
    // Eased a quarter of the way each tick, and settled once within half a point: the easing alone
    // would stop a hair below the score and show one point less for good.
    float& shownScore = PlayState[ShownScore];
    shownScore -= (shownScore - score) / 4;
    if (std::fabs(shownScore - score) < 0.5f) shownScore = score;
    if (!ScreenshotMode) Text(W / 2, 16, fstr("%08d", Entry(shownScore)), 1);

    SetSize(0.5f);
    SetCol(150, 150, 255, 0.8f);
    int t = BoardPlaces;
    for (int i = BoardPlaces - 1; i >= 0; i--)
        if ((float)b[Top5 + i] < score) t = i - 1;
    if (t < 1) t = 0;
    if (t == BoardPlaces) t = BoardPlaces - 1;
    if (!ScreenshotMode) Text(W / 2 + 180, 16, fstr("%s %08d", nth(t + 1), b[Top5 + t]), 1);

    int bonus = (int)std::floor(PlayState[BonusTimer] / 30);
    if (bonus < 0) bonus = 0;
    SetCol(255, 200, 150, 0.8f);
    if (!ScreenshotMode) Text(W - 48, 16, fstr("Bonus %d", bonus), 1);

    if (showLives != 1) return;
    SetCol(255, 255, 255, 0.75f);
    float lives = PlayState[Lives];
    for (int i = 0; i < lives; i++)
        if (!ScreenshotMode) DrawImg(ImgOptions, W / 2 - (lives - 1) * 9 + 18 * i, 36, 9);
}
