// libFuzzer entry for the music streams: every input is written to a file and streamed as Ogg
// Vorbis music and as WAV music, looping, with the music source stopped before each refill so
// that every refill decodes a block (and short inputs rewind), on the null driver's OpenAL.
#include "FuzzAudio.h"

VELKSys ASys;

static const char* const InputPath = "fuzz-input.music";
static const int Refills = 12;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzAudio();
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
    if (!WriteFuzzInput(InputPath, data, size)) return 0;
    ASys.PlayMusic_Ogg_Sys(InputPath, 1);
    Stream();
    ASys.PlayMusic_Wav_Sys(InputPath, 1);
    Stream();
    return 0;
}
