// Sound effects: PCM WAV files loaded whole into numbered effect slots and played on the 31
// effect sources in turn (source 31 is the music's). Relies on the OpenAL context made at
// start-up and on the RIFF readers of reading.cpp, which the music stream shares.
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Walks the chunks after the format chunk and uploads every "data" chunk into the slot's buffer,
// so a later one replaces an earlier one. A chunk that claims more than the file still holds
// ends the walk before anything is allocated for it.
static void LoadChunks(VELKSys& sys, FILE* f, ALuint buffer, const WavHeader& h) {
    for (;;) {
        // Only the end of the file ends the walk: a tag of zero bytes is a chunk like any other.
        const char* tag = readTag(f);
        if (feof(f)) return;
        bool data = strcmp(tag, "data") == 0;
        int size = readInt(f);
        if (size < 0 || size > bytesLeft(f)) return;
        if (!data) {
            skipBytes(size, f);
            skipBytes(size & 1, f);
            continue;
        }
        unsigned char* body = (unsigned char*)malloc(size > 0 ? size : 1);
        if (!body) return;
        if ((int)fread(body, 1, size, f) == size) {
            alBufferData(buffer, wavFormat(h.bits, h.channels), body, size, h.rate);
            sys.Debuglog(sys.fstrSys("     Load %i bytes", size));
            ALenum err = alGetError();
            if (err != AL_NO_ERROR) sys.Debuglog(sys.fstrSys("Post Error %i", err));
        }
        free(body);
        skipBytes(size & 1, f);
    }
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

    FILE* f = fopen(path, "rb");
    if (!f) {
        Debuglog("Error Opening Wave");
        return;
    }
    WavHeader h;
    if (readWavHeader(f, h)) LoadChunks(*this, f, ALbuffer[n], h);
    fclose(f);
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
