// The platform backend: the one class that talks to GLFW, OpenGL, OpenAL, libvorbisfile and lodepng.
// Its single object ASys lives beside the core, which is its only caller. All members are plain
// public data so the core can read and write them directly.
#pragma once

#include <string>
#include "backend/InputCodes.h"
#include "backend/PlayKeys.h"
#include "backend/VirtualButtons.h"

// Sizes of the backend's fixed tables.
constexpr int DrawCommandSize = 30;          // doubles per draw command
constexpr int DrawListMax = 16666;           // commands in the build list
constexpr int RenderListMax = 50000;         // commands the render list has room for
constexpr int ImageSlots = 105;              // image slots 0..104
constexpr int GameImageSlots = 100;          // 0..99 are the game's pictures
// The slots after the game's: the screenshot's picture and the framebuffer copy (scratch arrays
// that are never drawn) and the grabbed screen, which is.
enum SpecialImageSlot { ScreenshotSlot = 100, FramebufferSlot = 101, GrabSlot = 102 };
constexpr int SFXSlots = 105;                // sound-effect slots 0..104
constexpr int AudioSources = 32;             // 0..30 effects, 31 music
constexpr int MusicSource = 31;
constexpr int MusicBuffers = 4;
constexpr int PlayKeys = 128;
constexpr int PointerSlots = 10;
constexpr int KeyNames = 350;

// ---- Draw list and renderer: what slot 0 of a draw command and slot 1 of a blend command hold ----
enum DrawKind {
    KindRect = 1, KindQuad = 2, KindOval = 3, KindLine = 4, KindFan = 5, KindTri = 6,
    KindImage = 11, KindQuadImage = 12, KindImageBlur = 13, KindBlend = 50
};
enum BlendMode { BlendAlpha = 1, BlendAdd = 2, BlendInvert = 3 };

// The slots of the drawing state DrawSet. Its first DsCopied entries go into every command (at
// CmdState); the clear colour and the smoothing flag stay with the backend.
enum DrawSetSlot {
    DsAlphaA = 0, DsRedA = 1, DsGreenA = 2, DsBlueA = 3,   // colour A, 0..255
    DsAlphaB = 4, DsRedB = 5, DsGreenB = 6, DsBlueB = 7,   // colour B, 0..255
    DsRotation = 8,       // degrees
    DsHalfThick = 9,      // half the line thickness
    DsSizeX = 11,         // size / ViewScale
    DsSizeY = 12,         // -size / ViewScale: vertical sizes are stored negated
    DsCopied = 16,        // entries 0..15 go into every command
    DsClearNow = 21,      // clear colour now: red, green, blue
    DsClearTarget = 24,   // clear colour target: red, green, blue
    DsClearEase = 27,     // easing divisor; 1 jumps at once
    DsSmooth = 49         // exactly 1.0: linear texture filtering
};
constexpr int DrawSetSize = 50;

// The slots of one draw command. Geometry is either a centre with extents or up to four corners;
// a blend command holds its mode in the first geometry slot.
enum DrawCommandSlot {
    CmdKind = 0,
    CmdX = 1, CmdY = 2, CmdW = 3, CmdH = 4,   // centre and full extents, or scale factors
    CmdX1 = 1, CmdY1 = 2, CmdX2 = 3, CmdY2 = 4, CmdX3 = 5, CmdY3 = 6, CmdX4 = 7, CmdY4 = 8,
    CmdBlendMode = 1,
    CmdState = 10,   // a copy of DrawSet entries 0..15
    CmdAlphaA = CmdState + DsAlphaA, CmdRedA = CmdState + DsRedA, CmdGreenA = CmdState + DsGreenA,
    CmdBlueA = CmdState + DsBlueA, CmdAlphaB = CmdState + DsAlphaB, CmdRedB = CmdState + DsRedB,
    CmdGreenB = CmdState + DsGreenB, CmdBlueB = CmdState + DsBlueB,
    CmdRotation = CmdState + DsRotation,
    CmdImage = 28,   // image kinds: the ImageSlot
    CmdFrame = 29    // image kinds: the frame
};

// ---- Input: the slots of a pad's row in Joy and the binding table ----
enum PadSlot {
    PadFirstAxis = 50,    // buttons 0..49, then the axes
    PadSeenAtRest = 98,   // 1 once the pad has been seen with its sticks centred and no button held
    PadConnected = 99     // 1 while the pad is connected
};
constexpr int PadSlots = 100;
constexpr int ButtonValues = 128;


class VELKSys {
public:
    VELKSys();

    // ---- Members (declaration order is the backend's data layout) ----
    double Draw[DrawListMax * DrawCommandSize + 20];   // build list
    int DrawTo;
    float DrawSet[DrawSetSize];                        // drawing state, by DrawSetSlot
    int CurBlend;
    int FontImage;
    float offx, offy;                                  // half extents of the virtual canvas
    int CanvasWidth, CanvasHeight;                     // framebuffer size in pixels
    int PolyCount, ObjCount;
    float ViewWidth;                                   // canvas width in canvas units
    float ImageScale;                                  // 800 / ViewWidth
    float Aspect;                                      // framebuffer width / height
    std::string URLGrabbed;
    int iFrames[ImageSlots];
    float iSizeScaled[ImageSlots];
    int iFramesSquare[ImageSlots];
    char ScreenshotName[4200];                         // roomy enough for any home folder's path
    int MusicPlaying, MusicLoop, MusicBufferTo;
    float MusicSet[10];
    float MusicVolB;
    int Button[PlayKeys];
    float Touch[PointerSlots][10];
    float Joy[Pads][PadSlots];
    int redef[BindingRows][VirtualButtons];
    float Keyv[ButtonValues];

    // ---- Start-up, window and shut-down (window.cpp) ----
    void SysInit(const char* title);
    void SetScreen(int w, int h);
    void FlipFull();
    void Close();
    void Debuglog(const char* text);
    char* fstrSys(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Force1920();
    void HiResRender();
    bool HasWindow() const;

    // ---- Draw list and renderer (renderer.cpp) ----
    void RenderBuffer();
    void RenderSys(float overscan);
    void RenderRect(int base);
    void RenderQuad(int base);
    void RenderOval(int base);
    void RenderLine(int base);
    void RenderFan(int base);
    void RenderTri(int base);
    void RenderImage(int base);
    void RenderImageBlur(int base);
    void RenderQuadImage(int base);

    // ---- Images (images.cpp, grabs.cpp, buffers.cpp) ----
    void GetPNG(int n, const char* path, unsigned int s);
    void Screenshot();
    void GrabBuffer();
    void SavePNG(const char* path, int n, unsigned int w, unsigned int h);
    void Buffer_Create(int n, int s);
    void Buffer_Fill(int n, int r, int g, int b, int a);
    void Buffer_Plot(int n, float x, float y, float r, float g, float b, float a);
    void Buffer_Line(int n, float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    void Buffer_Tile(int dst, int src, float x, float y, int f);

    // ---- Input (input.cpp, bindings.cpp) ----
    void PollInputB(int invertY);
    bool PadCounts(int j) const;
    void FlushKeys();
    void BumpCursorSys();
    int IsBut(int i);
    float vKey(int i);
    float vKey(int i, int layer);
    void InitKeyNames();
    void PollRedef();
    void DefineKey(int action, int code);
    void ClearKeys();
    void LockAll();
    int AnyKey();
    std::string ButtonName(int code);

    // ---- Sound and music (sound.cpp, music.cpp) ----
    void ReleaseSoundBuffers();
    void GetWAV(int n, const char* path);
    void PlayWAV(int n, float pitch, float volume, float pan, int loop);
    void PlayMusic_Wav_Sys(const char* path, int loop);
    void PlayMusic_Ogg_Sys(const char* path, int loop);
    void BufferMusic_Wav_Sys();
    void BufferMusic_Ogg_Sys();
    void StopMusicSys();
    void HandleMusicSys();

    // ---- Files (files.cpp) ----
    bool WriteFile_Sys(const char* path);
    void WriteInt_Sys(int v);
    void WriteByte_Sys(char c);
    void WriteString_Sys(const char* text);
    bool ReadFile_Sys(const char* path);
    int ReadInt_Sys();
    int ReadByte_Sys();
    char* ReadString_Sys();
    bool CloseFile_Sys();   // false when the written file could not be put on the disk whole
    bool CopyFile_Sys(const char* from, const char* to);

    // ---- Web request and login name (web.cpp) ----
    int URLPort = 80;          // the port URLData connects to
    int URLTimeout = 10000;    // milliseconds one URLData call may wait on the network in all
    static constexpr int URLLookups = 8;   // name lookups that may still run after their request gave up
    void URLData(std::string host, std::string path);
    std::string SystemUsername();
};

void error_callback(int code, const char* description);
