// libFuzzer entry for the WAV readers: every input is written to a file and loaded as an effect,
// played, and streamed as WAV music for a few refills, with a live OpenAL context on the null
// driver so that whatever format the header claims reaches OpenAL as well.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "backend/BackendState.h"

VELKSys ASys;

static const char* const InputPath = "fuzz-input.wav";

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    ALdev = alcOpenDevice(nullptr);
    if (!ALdev) return 0;
    ALctx = alcCreateContext(ALdev, nullptr);
    alcMakeContextCurrent(ALctx);
    alGenSources(AudioSources, ALsource);
    alGenBuffers(MusicBuffers, MusicBuffer);
    // The loader's log lines would drown the fuzzer's own report.
    if (!freopen("/dev/null", "w", stdout)) return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* f = fopen(InputPath, "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    ASys.GetWAV(7, InputPath);
    ASys.PlayWAV(7, 1.0f, 0.0f, 0.0f, 0);
    ASys.PlayMusic_Wav_Sys(InputPath, 1);
    for (int i = 0; i < 6; i++) ASys.HandleMusicSys();
    ASys.StopMusicSys();
    return 0;
}
