// libFuzzer entry for the music streams: every input is written to a file and streamed as Ogg
// Vorbis music and as WAV music, looping, with the music source stopped before each refill so
// that every refill decodes a block (and short inputs rewind), on the null driver's OpenAL.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "backend/BackendState.h"

VELKSys ASys;

static const char* const InputPath = "fuzz-input.music";
static const int Refills = 12;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    ALdev = alcOpenDevice(nullptr);
    if (!ALdev) return 0;
    ALctx = alcCreateContext(ALdev, nullptr);
    alcMakeContextCurrent(ALctx);
    alGenSources(AudioSources, ALsource);
    alGenBuffers(MusicBuffers, MusicBuffer);
    // The streams' log lines and failure lines would drown the fuzzer's own report.
    if (!freopen("/dev/null", "w", stdout)) return 0;
    return 0;
}

static void Stream() {
    for (int i = 0; i < Refills; i++) {
        alSourceStop(ALsource[MusicSource]);
        ASys.HandleMusicSys();
    }
    ASys.StopMusicSys();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* f = fopen(InputPath, "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    ASys.PlayMusic_Ogg_Sys(InputPath, 1);
    Stream();
    ASys.PlayMusic_Wav_Sys(InputPath, 1);
    Stream();
    return 0;
}
