// The framework core: the base class of the game. It starts and ends the framework, keeps the
// clock and the rate counters, hands the draw list over once per update, and offers the drawing,
// text, sound, input, file, random, string, date and math calls the game is written against.
// The core alone talks to the backend object.
#pragma once

#include <string>
#include "backend/InputCodes.h"
#include "backend/PlayKeys.h"
#include "backend/VirtualButtons.h"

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
    void SetSize(float sx, float sy);
    void SetRot(float deg);
    void SetLineThickness(float t);
    void Width(float t);
    void Thick(float t);
    void SetLineWidth(float t);
    void SetLineThick(float t);
    void SetCol(float r, float g, float b);
    void SetCol(float r, float g, float b, float a);
    void SetGradient(float r1, float g1, float b1, float a1, float r2, float g2, float b2, float a2);
    void Alpha(float a);
    void SetAlpha(float a);
    void Ink(int n);
    void InkRot(float h);
    void InkRot(float h, float s);
    void InkRot(float h, float s, float v);
    void HSV2RGB(double h, double s, double v);
    void CLS(float r, float g, float b);
    void SetCLS(float r, float g, float b);
    void FadeCLS(float r, float g, float b, float d);
    void SetCLSRot(float angle, float lo, float hi);
    void SetBlend(int m);
    void Smooth(int n);
    void SetSmooth(int n);
    void Rect(float x, float y, float w, float h);
    void Rect(float x, float y, float s);
    void Plot(float x, float y);
    void Rect_UL(float x, float y, float w, float h);
    void Rect_UL(float x, float y, float s);
    void Oval(float x, float y, float w, float h);
    void Oval(float x, float y, float r);
    void Circle(float x, float y, float r);
    void Oval_UL(float x, float y, float w, float h);
    void Oval_UL(float x, float y, float r);
    void Circle_UL(float x, float y, float r);
    void Fan(float x, float y, float r);
    void Quad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    void FullTri(float x1, float y1, float x2, float y2, float x3, float y3);
    void Tri(float x, float y, float w, float h);
    void Tri_Fix(float x, float y, float w, float h, float f);
    void Line(float x1, float y1, float x2, float y2);
    void DrawImg(int img, float x, float y);
    void DrawImg(int img, float x, float y, int frame);
    void DrawBlur(int img, float x, float y);
    void DrawBlur(int img, float x, float y, int frame);
    void QuadImg(int img, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                 int frame);
    void DrawBuffer();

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
    void LoadFont(int slot, std::string name);
    void SetFont(int slot);
    void Text(float x, float y, std::string s);
    void Text(float x, float y, std::string s, float align);
    void Text(float x, float y, std::string s, float align, float extra);
    void Text(float x, float y, char c);
    void Text(float x, float y, char c, float align);
    void Text(float x, float y, char c, float align, float extra);
    float StringWidth(std::string s);
    float StringWidth(char c);
    float CharWidth(char c);

    // ---- Sound and music (sound.cpp) ----
    void LoadSFX(int n);
    void LoadSFX(int n, std::string name);
    void PlaySFX(int n);
    void PlaySFX(int n, float pitch);
    void PlaySFX(int n, float pitch, float volume);
    void PlaySFX(int n, float pitch, float volume, float pan);
    void PlaySFX(int n, float pitch, float volume, float pan, int loop);
    void MusicPitch(float p);
    void MusicVolume(float v);
    void MusicPan(float p);
    void PlayMusic(std::string name);
    void PlayMusic(std::string name, int loop);
    void StopMusic();
    void MusicHandler();

    // ---- Input (input.cpp) ----
    int PlayKey(int k);
    int PlayKeyAll(int k);
    float Joy(int n);
    void SetKey(int button, int code);
    int KeyValue(int button, int row);
    int GetKey();
    void LockForGet();
    void FlushKeys();
    std::string KeyName(int code);
    float StickX();
    float StickY();
    int JoyDown(int n);
    int JoyDown(int n, int pad);
    float JoyAxis(int n);
    float JoyAxis(int n, int pad);
    float MouseX();
    float MouseX(int i);
    float MouseY();
    float MouseY(int i);
    int MouseDown();
    int MouseDown(int i);
    int MouseDown_Alt();
    int MouseDown_Alt(int i);
    int MouseHeld();
    int MouseHeld(int i);
    float TouchX();
    float TouchX(int i);
    float TouchY();
    float TouchY(int i);
    int TouchDown();
    int TouchDown(int i);
    int TouchDown_Alt();
    int TouchDown_Alt(int i);
    int TouchHeld();
    int TouchHeld(int i);
    int mdall();
    int MouseIn(float x, float y, float w, float h);
    int MouseIn_Centered(float x, float y, float w, float h);
    int MouseIn_Radius(float x, float y, float r);
    void BumpCursor();
    int Button(int img, float x, float y, int frame);

    // ---- Files (files.cpp) ----
    int WriteFile(std::string name);
    void WriteInt(int n);
    void WriteByte(char c);
    void WriteLine(std::string s);
    void WriteString(std::string s);
    int ReadFile(std::string name);
    int ReadInt();
    int ReadByte();
    std::string ReadLine();
    int ReadString();
    int CloseFile();   // 0 when a written file could not be put on the disk whole
    int CopyFile(std::string from, std::string to);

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
    std::string Hex(int n);
    int HexToInt(std::string s);
    std::string Bin(int n);
    int BinToInt(std::string s);
    int StrToInt(std::string s);
    int ToInt(std::string s);
    char Char64(int n);
    char Char64b(int n);
    int Int64(char c);
    std::string Char64x4(int n);
    int Int64x4(const char* s);
    int SixDigitString(std::string s);
    std::string SixDigitString(int n);
    std::string SixDigitString(int a, int b);
    std::string SixDigitString(int a, int b, int c);
    std::string JNKrunch(std::string s);
    std::string JuNKrunch(std::string s);
    int Checksum(std::string s, int key);
    int Checksum(std::string s);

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
    void SetTitle(std::string title);
    std::string GetTitle();
    void SetKeyword(std::string key);
    void Rescramble();
    std::string ScrambleTxt(std::string s);
    std::string UnscrambleTxt(std::string s);
    void OpenBrowser(std::string address);
    std::string GetURL(std::string host, std::string path, std::string data);
    std::string MyName();
};
