// Sound effects: PCM WAV files loaded whole into numbered effect slots and played on the 31
// effect sources in turn (source 31 is the music's). Relies on the OpenAL context made at
// start-up and on the RIFF readers of reading.cpp, which the music stream shares.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "backend/BackendState.h"

ALuint ALbuffer[SFXSlots];
int ALbufferActive[SFXSlots];
int ALChannel = 0;
// A source that has never played an effect holds no slot, so reloading slot 0 leaves the music
// source and the idle sources alone.
int ALsourcebuffer[AudioSources] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// ---- Loading ----

// An effect is a short sound: 64 MB are six minutes of 16-bit stereo at 44,100 Hz. A larger
// "data" chunk is a broken or hostile file, and is refused before anything is allocated for it.
constexpr int MaxEffectBytes = 64 << 20;

// Walks the chunks after the format chunk and uploads every "data" chunk into the slot's buffer,
// so a later one replaces an earlier one. A chunk that claims more than the file still holds
// ends the walk before anything is allocated for it. Returns "" once a sound is in the buffer,
// otherwise why there is none.
static std::string LoadChunks(VELKSys& sys, FILE* f, ALuint buffer, const WavHeader& h) {
    std::string trouble = "no sound data in the file";
    bool loaded = false;
    for (;;) {
        // Only the end of the file ends the walk: a tag of zero bytes is a chunk like any other.
        const char* tag = readTag(f);
        if (feof(f)) break;
        bool data = strcmp(tag, "data") == 0;
        int size = readInt(f);
        if (size < 0 || size > bytesLeft(f)) {
            if (data) trouble = "the sound data is cut short";
            break;
        }
        if (!data) {
            skipBytes(size, f);
            skipBytes(size & 1, f);
            continue;
        }
        if (size > MaxEffectBytes) {
            trouble = sys.fstrSys("%i bytes of sound data, more than the %i MB an effect may have",
                                  size, MaxEffectBytes >> 20);
            break;
        }
        unsigned char* body = (unsigned char*)malloc(size > 0 ? size : 1);
        if (!body) return "out of memory";
        if ((int)fread(body, 1, size, f) == size) {
            alBufferData(buffer, wavFormat(h.bits, h.channels), body, size, h.rate);
            sys.Debuglog(sys.fstrSys("     Load %i bytes", size));
            ALenum err = alGetError();
            loaded = err == AL_NO_ERROR;
            if (!loaded) {
                sys.Debuglog(sys.fstrSys("Post Error %i", err));
                trouble = sys.fstrSys("OpenAL takes no sound of %i bits in %i channels", h.bits,
                                      h.channels);
            }
        }
        free(body);
        skipBytes(size & 1, f);
    }
    return loaded ? "" : trouble;
}

void VELKSys::GetWAV(int n, const char* path) {
    if (!ALctx || n < 0 || n >= SFXSlots) return;
    alGetError();
    for (int i = 0; i < MusicSource; i++) {
        if (ALsourcebuffer[i] != n) continue;
        Debuglog(fstrSys("Freeing Buffer %i", i));
        alSourceStop(ALsource[i]);
        ALsourcebuffer[i] = -1;
        alSourcei(ALsource[i], AL_BUFFER, 0);
    }
    ALenum err = alGetError();
    if (err != AL_NO_ERROR) Debuglog(fstrSys("Source->Buffer Error %i", err));
    if (ALbufferActive[n] == 1) {
        alDeleteBuffers(1, &ALbuffer[n]);
        ALbufferActive[n] = 0;
        err = alGetError();
        if (err != AL_NO_ERROR) Debuglog(fstrSys("Delete Buffer Error %i", err));
    }
    alGenBuffers(1, &ALbuffer[n]);
    ALbufferActive[n] = 1;
    err = alGetError();
    if (err != AL_NO_ERROR) Debuglog(fstrSys("Generate Buffer Error %i", err));

    const char* reason = nullptr;
    FILE* f = OpenForReading(path, &reason);
    if (!f) {
        Debuglog("Error Opening Wave");
        ReportFileFailure("load", path, reason);
        return;
    }
    WavHeader h;
    std::string trouble = "not a PCM WAV file";
    if (readWavHeader(f, h)) trouble = LoadChunks(*this, f, ALbuffer[n], h);
    fclose(f);
    if (!trouble.empty()) ReportFileFailure("load", path, trouble.c_str());
}

void VELKSys::ReleaseSoundBuffers() {
    for (int n = 0; n < SFXSlots; n++) {
        if (ALbufferActive[n] != 1) continue;
        alDeleteBuffers(1, &ALbuffer[n]);
        ALbufferActive[n] = 0;
    }
}

// ---- Playing ----

// Clamps that also catch NaN: anything not inside the range becomes the nearer bound, NaN the lower.
static float Clamp(float v, float lo, float hi) {
    if (!(v >= lo)) return lo;
    return v > hi ? hi : v;
}

void VELKSys::PlayWAV(int n, float pitch, float volume, float pan, int loop) {
    if (!ALctx || n < 0 || n >= SFXSlots || ALbufferActive[n] != 1) return;
    ALChannel = (ALChannel + 1) % MusicSource;
    ALuint source = ALsource[ALChannel];
    ALsourcebuffer[ALChannel] = n;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, (ALint)ALbuffer[n]);
    alSourcef(source, AL_PITCH, Clamp(pitch, 0.25f, 16.0f));
    alSourcef(source, AL_GAIN, Clamp(volume, 0.0f, 1.0f));
    alSource3f(source, AL_POSITION, -Clamp(pan, -1.0f, 1.0f), 0.0f, 0.0f);
    alSourcei(source, AL_LOOPING, loop == 1 ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}
