// Sound fixtures the tests write themselves: RIFF/WAVE files put together chunk by chunk, PCM
// tones, and the numbered log lines of a captured stretch of standard output.
#pragma once

#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include <dirent.h>
#include "backend/BackendState.h"

namespace sfx {

inline std::string U32(uint32_t v) {
    std::string s(4, 0);
    for (int i = 0; i < 4; i++) s[i] = (char)(v >> (8 * i));
    return s;
}

inline std::string U16(uint16_t v) { return std::string{(char)(v & 255), (char)(v >> 8)}; }

// A chunk: tag, size (the body's own unless stated), body, and the pad byte of an odd body.
inline std::string Chunk(const char* tag, const std::string& body, int64_t stated = -1) {
    std::string s = std::string(tag, 4) + U32((uint32_t)(stated < 0 ? (int64_t)body.size() : stated)) + body;
    if (stated < 0 && body.size() % 2 == 1) s += '\0';
    return s;
}

inline std::string Fmt(int channels, int rate, int bits, int extra = 0) {
    int align = channels * bits / 8;
    std::string body = U16(1) + U16((uint16_t)channels) + U32((uint32_t)rate) +
                       U32((uint32_t)(rate * align)) + U16((uint16_t)align) + U16((uint16_t)bits);
    body += std::string(extra, '\0');
    return Chunk("fmt ", body);
}

inline std::string Riff(const std::string& chunks) {
    return "RIFF" + U32((uint32_t)(chunks.size() + 4)) + "WAVE" + chunks;
}

// A sine of the given frequency and amplitude (0..1), the same on every channel.
inline std::string Tone(int bits, int channels, int frames, double freq, int rate, double amp) {
    std::string s;
    for (int i = 0; i < frames; i++) {
        double v = amp * std::sin(2 * M_PI * freq * i / rate);
        for (int c = 0; c < channels; c++) {
            if (bits == 8) s += (char)(uint8_t)std::lround(128 + 127 * v);
            else s += U16((uint16_t)(int16_t)std::lround(32767 * v));
        }
    }
    return s;
}

inline std::string Wav(int channels, int rate, int bits, const std::string& data) {
    return Riff(Fmt(channels, rate, bits) + Chunk("data", data));
}

inline void Write(const std::string& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// The texts of the numbered log lines in captured standard output, without their numbers.
inline std::vector<std::string> LogLines(const std::string& out) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(at, end - at);
        size_t mark = line.find("> ");
        if (mark != std::string::npos) lines.push_back(line.substr(mark + 2));
        at = end + 1;
    }
    return lines;
}

inline ALint BufferValue(ALuint buffer, ALenum what) {
    ALint v = -1;
    alGetBufferi(buffer, what, &v);
    return v;
}

inline ALint SourceValue(ALuint source, ALenum what) {
    ALint v = -1;
    alGetSourcei(source, what, &v);
    return v;
}

// Open file descriptors of this process: a stream start must not leave an old file behind.
inline int OpenFiles() {
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    if (!d) return -1;
    while (readdir(d)) n++;
    closedir(d);
    return n;
}

}  // namespace sfx
