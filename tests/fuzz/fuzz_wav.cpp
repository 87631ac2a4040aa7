// libFuzzer entry for the WAV readers: every input is written to a file and loaded as an effect,
// played, and streamed as WAV music for a few refills, with a live OpenAL context on the null
// driver so that whatever format the header claims reaches OpenAL as well.
#include "FuzzAudio.h"

VELKSys ASys;

static const char* const InputPath = "fuzz-input.wav";

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzAudio();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!WriteFuzzInput(InputPath, data, size)) return 0;
    ASys.GetWAV(7, InputPath);
    ASys.PlayWAV(7, 1.0f, 0.0f, 0.0f, 0);
    ASys.PlayMusic_Wav_Sys(InputPath, 1);
    for (int i = 0; i < 6; i++) ASys.HandleMusicSys();
    ASys.StopMusicSys();
    return 0;
}
