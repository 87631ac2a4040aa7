// The framework core: the base class of the game. It starts and ends the framework, keeps the
// clock and the rate counters, hands the draw list over once per update, and offers the drawing,
// text, sound, input, file, random, string, date and math calls the game is written against.
// The core alone talks to the backend object.
#pragma once

#include <string>

class VELKCore {
public:
    // ---- Members ----
    char GameTitle[1024];
    int GameNum;
    int GameVersion;
    char GameKey[1024];
    char GameScramble[64];
    float SFXVol;
    float MusicVol;
    char Tempstr[30][16384];
    int UpdateSec;
    int UpdateCount;
    int RenderSec;
    int RenderCount;
    int PolyCountR;
    int Active;
    int NextUpdate;
    int NextRender;
    int GameBreak;
    int LoadTo;
    int DebugMode;
    int ScreenshotMode;
    int MixJoy;
    int RealW, RealH;
    char home[4100];
    float Overscan;
    float LastColPointX, LastColPointY;

    // ---- Lifecycle, clock and frame hand-over (lifecycle.cpp) ----
    void Begin(int num, std::string title);
    void Terminate();
    int Mills();
    int StartTick();
    void Rest(int ms);
    void SetNum(int n);
    int GetNum();
    void PollInput(int invertY);
    void BufferGame();
    void RenderGame(float& w, float& h);
    void FlipFullscreen();
    void TakeScreenshot();

    // ---- Drawing (drawing.cpp) ----
    void ResetDraw();
    void SetSize(float s);
    void SetRot(float deg);
    void SetCol(float r, float g, float b, float a);
    void Smooth(int n);
    void Rect(float x, float y, float w, float h);

    // ---- Images (images.cpp) ----
    void LoadImg(int slot, std::string name, int size);
    void CreateBuffer(int n, int size);
    void BufferCLS(int n);
    void BufferFill(int n, int r, int g, int b, int a);
    void BufferLine(int n, float x1, float y1, float x2, float y2);
    void BufferPlot(int n, float x, float y);
    void BufferTile(int dst, int src, float x, float y, int frame);
    void CopyBuffer();

    // ---- Text (text.cpp) ----
    void Text(float x, float y, std::string s, float align);

    // ---- Sound and music (sound.cpp) ----
    void PlaySFX(int n, float pitch);
    void StopMusic();
    void MusicHandler();

    // ---- Input (input.cpp) ----
    int mdall();

    // ---- Files (files.cpp) ----

    // ---- Random numbers (random.cpp) ----
    void SeedRnd();
    void SeedRnd(int n);
    float Rnd(float lo, float hi);
    float Rnd(float n);
    int Rand(float lo, float hi);
    int Rand(float n);
    float tRnd(float lo, float hi);
    float tRnd(float n);
    int tRand(float lo, float hi);
    int tRand(float n);

    // ---- Formatting ring, log calls and strings (strings.cpp) ----
    char* fstr(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void tstr(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int Print(const char* t);
    int Debuglog(const char* t);
    int DebugLog(const char* t);
    int Debug(const char* t);
    char* nth(int n);
    std::string iniLeft(std::string s);
    std::string iniRight(std::string s);
    std::string Trim(std::string s);
    std::string Mid(std::string s, int start, int n);
    std::string Left(std::string s, int n);
    std::string Right(std::string s, int n);
    std::string LeftPad(std::string s, unsigned int n, char c);
    std::string RightPad(std::string s, unsigned int n, char c);
    std::string Strip(std::string s);
    std::string Split(std::string s, char sep, int n);
    int SplitCount(std::string s, char sep);

    // ---- Dates and times (dates.cpp) ----
    int Date_Day();
    int Date_Month();
    int Date_Year();
    int Time_Hour();
    int Time_Minute();
    int Time_Second();
    std::string Date_str();
    std::string Time_str();
    std::string DateTime_str();
    std::string DateTime_file();
    std::string DateTime_fileb();

    // ---- Codecs (codecs.cpp) ----

    // ---- Math and collisions (math.cpp) ----
    float Sin(float deg);
    float Cos(float deg);
    float Mod(float a, float b);
    float Abs(float x);
    int Abs(int x);
    float WhichWayDoIGo(float from, float to);
    float WhichWayDoIGo(float from, float to, float lo, float hi);
    float Dist(float x1, float y1, float x2, float y2);
    float Pyth(float a, float b);
    int Collide_Point_Circle(float px, float py, float cx, float cy, float r);
    int Collide_Circle_Circle(float x1, float y1, float r1, float x2, float y2, float r2);
    int Collide_Line_Line(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    int Collide_Rect_Rect(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);
    int Collide_Rect_Rect_Complex(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);

    // ---- Title, keyword, browser, web and user name (web.cpp) ----
    void SetKeyword(std::string key);
};
