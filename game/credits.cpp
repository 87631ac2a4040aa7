// The credits: the list of lines filled at start-up, and the overlay that rolls them slowly up
// through the middle of the screen, spreading and fading them toward the edges, over the
// scrolling backdrop and a moving web of coloured lines, with three small information lines at
// the right edge. Any confirm, back or cancel key, Escape, Enter or a pointer press closes it.
#include <algorithm>
#include <cmath>
#include "game/MyGame.h"

constexpr float LineGap = 36;            // canvas units between two credit lines
constexpr int LeadLines = 4;             // line 0 starts this many gaps below the centre line
constexpr int TrailLines = 8;            // the roll restarts this many gaps after the last line
constexpr float RollStep = 0.75f, RollFaster = 1.5f;   // per update; a held direction adds the second
constexpr float FadeFrom = 3, FadeRate = 0.0225f;      // a line's alpha: FadeFrom - FadeRate x distance
constexpr float SpreadFrom = 100, SpreadLeast = 0.5f;
constexpr float CreditSize = 1.4f, WebThickness = 2, WebReach = 400;
constexpr int WebLines = 40, WebHueStep = 5;
constexpr float FooterSize = 0.75f, FooterMargin = 24;

void MyGame::AddCredits(const std::string& line) {
    CreditScroll = 0;
    // A full list keeps the lines it has: the roll ends after its last stored line.
    if (CreditLast >= CreditLineCount - 1) return;
    CreditLast += 1;
    CreditLines[CreditLast] = line;
}

void MyGame::AddDefaultCredits() {
    static const char* const lines[] = {
        "Bumblesquawk Zib was made by",
        "",
        "the Zib crew",
        "zib.example.org",
        "-=-=-", "Coded In",
        "C++17 on our own framework",
        "GLFW and OpenGL",
        "OpenAL Soft",
        "on Debian GNU/Linux",
        "-=-=-", "Graphics",
        "",
        "Sprites, tiles and caves",
        "drawn in code",
        "",
        "by our own asset generator",
        "",
        "PNG pictures saved",
        "using lodepng by Lode Vandevenne",
        "",
        "Backdrops and logo",
        "by the Zib crew",
        "-=-=-", "Font",
        "",
        "A pixel font",
        "drawn glyph by glyph",
        "by the Zib crew",
        "-=-=-", "Audio",
        "",
        "Every sound effect",
        "synthesised",
        "by our own asset generator",
        "",
        "Played through",
        "OpenAL Soft",
        "-=-=-", "Music",
        "",
        "Pages",
        "composed in code",
        "encoded with Ogg Vorbis",
        "-=-=-", "Special Thanks",
        "",
        "The Xiph.Org developers",
        "for libvorbisfile",
        "",
        "The GLFW developers",
        "",
        "The Mesa developers",
        "for llvmpipe",
        "",
        "The Debian project",
        "",
        "Xiph.Org",
        "for Ogg Vorbis",
        "",
        "Everyone who played",
        "the early caves",
        "and told us where it hurt",
        "",
        "Every Bumblesquawk",
        "who flapped too close",
        "to a turning chain",
        "",
        "And you",
        "for playing",
        "thank you!",
        "-=-=-",
    };
    CreditLast = -1;
    for (const char* line : lines) AddCredits(line);
}

void MyGame::Credits() {
    AddPlatBG();
    ResetDraw();
    float W = VirtualW, H = VirtualH;

    // Start, Back, Button 1 or Button 2 close the roll once all four were let go since it opened;
    // Escape and Enter close it whatever the bindings, and so does a pointer pressed anywhere.
    float close = std::max({Joy(BtnStart), Joy(Btn1), Joy(BtnBack), Joy(Btn2)});
    ReleaseLatch(LockClose, close);
    float keys = std::max({close, (float)PlayKey(PlayKeyEscape), (float)PlayKey(PlayKeyEnter)});
    if (TakePress(LockClose, keys)) CloseCredits();
    ReleaseTouches();
    for (int p = 0; p < PointerSlotCount; p++)
        if (TakeTouch(p + 1, TouchDown(p) > 0)) CloseCredits();

    // The roll moves a fixed distance per update, three times as fast while a direction is held,
    // and starts again once the last line has rolled out of sight.
    CreditScroll -= RollStep;
    if (std::max({Joy(BtnUp), Joy(BtnRight), Joy(BtnDown), Joy(BtnLeft)}) > PressedAbove) CreditScroll -= RollFaster;
    if (CreditScroll < -(CreditLast + TrailLines) * LineGap) CreditScroll = 0;

    SetSize(CreditSize);
    Thick(WebThickness);
    DrawCreditWeb();
    DrawCreditLines();

    ResetDraw();
    SetSize(FooterSize);
    SetCol(255, 255, 255, 1);
    Text(W - FooterMargin, FooterMargin, fstr("Plays %i", Opt[OptPlays]), 2);
    Text(W - FooterMargin, H - 2 * FooterMargin, fstr("Real %ix%i", RealW, RealH), 2);
    Text(W - FooterMargin, H - FooterMargin, fstr("Virtual %ix%i", (int)W, (int)H), 2);
}

// Forty lines whose ends wander round the centre on circles of their own speeds, each a hue.
void MyGame::DrawCreditWeb() {
    float cx = VirtualW / 2, cy = VirtualH / 2;
    float t = (float)Mills();
    for (int i = 0; i < 2 * WebLines; i += 2) {
        float a = t + 30 * i, b = t + 60 * i;
        InkRot((float)(WebHueStep * i));
        Line(cx + WebReach * Sin(0.025f * a), cy + WebReach * Cos(0.025f * 1.6f * a),
             cx + WebReach * Sin(0.025f * 2 * b), cy + WebReach * Cos(0.025f * 1.3f * b));
    }
}

// Each line lies its own number of gaps below the centre line plus the roll. Near the centre the
// lines move with the roll; further out they spread apart and fade, each in its own two colours.
void MyGame::DrawCreditLines() {
    float cx = VirtualW / 2, cy = VirtualH / 2;
    int last = std::min(CreditLast, CreditLineCount - 1);
    for (int i = 0; i <= last; i++) {
        float y0 = (i + LeadLines) * LineGap + CreditScroll;
        float a = std::min(FadeFrom - FadeRate * std::fabs(y0), 1.0f);
        if (a <= 0) continue;
        float m = std::max(std::fabs(y0) / SpreadFrom, SpreadLeast);
        float k = 20.0f * i, l = 30.0f * i;
        SetGradient(190 + 150 * Sin(k), 190 + 150 * Sin(k + 120), 190 + 150 * Sin(k + 240), a,
                    255 + 150 * Sin(l), 255 + 150 * Sin(l + 120), 255 + 150 * Sin(l + 240), a);
        Text(cx, cy + 2 * y0 * m, CreditLines[i], 1, 1);
    }
}
