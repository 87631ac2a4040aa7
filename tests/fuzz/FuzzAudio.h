// What the audio fuzzers share: an OpenAL context on the null driver with the backend's sources
// and music buffers, as start-up would make them, a quiet standard output, and the input
// written to the file the readers then open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "backend/BackendState.h"

inline void StartFuzzAudio() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    ALdev = alcOpenDevice(nullptr);
    if (!ALdev) return;
    ALctx = alcCreateContext(ALdev, nullptr);
    alcMakeContextCurrent(ALctx);
    alGenSources(AudioSources, ALsource);
    alGenBuffers(MusicBuffers, MusicBuffer);
    // The readers' log lines would drown the fuzzer's own report.
    if (!freopen("/dev/null", "w", stdout)) return;
}

inline bool WriteFuzzInput(const char* path, const uint8_t* data, size_t size) {
    FILE* f = fopen(path, "wb");
    if (!f) return false;
    bool whole = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && whole;
}
