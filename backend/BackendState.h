// File-level state of the backend shared by its source files: the window, the audio handles,
// the log counter and the one formatting buffer. Only backend code and tests include this.
#pragma once

#include <cstdio>
#include <vector>
#include <string>
#include <GLFW/glfw3.h>
#include <AL/al.h>
#include <AL/alc.h>
#include "backend/VELK_glfw3.h"

extern VELKSys ASys;

extern GLFWwindow* window;
extern int isFullscreen;
extern char GameTitleSys[1024];
extern std::vector<unsigned char> WhiteBlock;
extern ALCdevice* ALdev;
extern ALCcontext* ALctx;
extern ALuint ALsource[AudioSources];
extern ALuint MusicBuffer[MusicBuffers];
extern std::string KeyName[KeyNames];

// ---- Numbered log and formatting buffer (log.cpp) ----
extern int DebugMessages;
extern char TempstrSys[1024];
// "Could not <action> <path>: <reason>" on standard error.
void ReportFileFailure(const char* action, const char* path, const char* reason);

// ---- Sound effects and music (sound.cpp, music.cpp) ----
struct OggVorbis_File;

extern ALuint ALbuffer[SFXSlots];
extern int ALbufferActive[SFXSlots];
extern int ALChannel;
extern int ALsourcebuffer[AudioSources];
extern int MusicBufferTick;
extern int MusicBufferStats[10];
extern FILE* MusicFile;
extern OggVorbis_File* OggFile;
extern long MusicFileBegin;

// ---- Reading files (reading.cpp) ----

// Opens a regular file for binary reading; anything else (missing, a folder, a FIFO, a device)
// gives null and the reason in words.
FILE* OpenForReading(const char* path, const char** reason);

// The value of an integer that could not be read from a file.
constexpr int ReadFailed = -37171;

// What a PCM WAV header says about its sound.
struct WavHeader {
    int channels, rate, bits;
};

const char* readTag(FILE* f);
int readInt(FILE* f);
int readShort(FILE* f);
void skipBytes(int n, FILE* f);
long bytesLeft(FILE* f);
bool readWavHeader(FILE* f, WavHeader& h);
ALenum wavFormat(int bits, int channels);

// ---- Draw list and renderer (renderer.cpp) ----
extern double DrawR[RenderListMax * DrawCommandSize + 20];   // render list
extern int DrawToRT;                                         // commands in the render list
extern int TexUse, TriCount, RenderMode;
extern float OverscanScaleX, OverscanScaleY;
void SetOverscanScale(float overscan, float aspect);

// ---- Resident textures (textures.cpp) ----
// The pictures a batch can draw: a slot n, its blurred copy at n + TexBlurOffset, the white block.
constexpr int TexWhiteBlock = -2;
constexpr int TexBlurOffset = 200;
extern int TextureSwitches;   // batches opened on another picture since start-up
extern int TextureUploads;    // pictures sent to OpenGL since start-up
void BindPicture(int tex);    // binds its texture, sending the pixels first when they changed
void ForgetTextures();        // the context is gone: every picture goes up again when next drawn

// ---- Image slots (images.cpp, grabs.cpp, buffers.cpp) ----
extern int DriverTextureSide;   // the driver's GL_MAX_TEXTURE_SIZE; 0 until a context was asked
long LargestTextureSide();
extern std::vector<unsigned char> Image[ImageSlots];
extern std::vector<unsigned char> ImageBlur[ImageSlots];
extern int iFramesW[ImageSlots];
extern float iFramesWz[ImageSlots];
extern int iSize[ImageSlots];
extern unsigned PixelVersion[ImageSlots];   // moves on whenever a slot's pixels change
void PixelsChanged(int n);                  // every writer of Image[n] calls it
void ReleaseClearPages(int n);              // gives back the memory of Image[n]'s zero pages
const std::vector<unsigned char>& BlurredCopy(int n);   // ImageBlur[n], made when out of date

// ---- Input (input.cpp) ----
extern int Wireframe;   // 1 while F9 was held at the last poll; the renderer draws outlines

// ---- File channel (files.cpp) ----
extern FILE* MyOpenFile;   // the one open data file, or null
extern int FileOpen;       // 1 while MyOpenFile is open
