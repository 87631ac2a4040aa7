// Music streaming: one piece at a time, WAV (raw PCM from the "data" chunk) or Ogg Vorbis
// (decoded with stb_vorbis), kept flowing through four queued buffers on source 31 by a refill
// that the core calls once per main-loop pass. Reuses the RIFF readers of sound.cpp.
#include <cstdio>
#include <cstring>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#include "backend/BackendState.h"

int MusicBufferTick = 0;
int MusicBufferStats[10];
FILE* MusicFile = nullptr;
stb_vorbis* OggFile = nullptr;
long MusicFileBegin = 0;
static long MusicDataSize = 0;   // sound bytes of the WAV stream's "data" chunk
static long MusicDataLeft = 0;   // of those, still to stream before the end or the loop

constexpr int StreamModeWav = 1;
constexpr int StreamModeOgg = 2;
constexpr int MusicBlockBytes = 16384;
constexpr int MusicBlockSamples = 16384;

static unsigned char WavBlock[MusicBlockBytes];
static int WavFrameBytes;   // bytes of one sample frame of the WAV stream
static short OggBlock[MusicBlockSamples];

// ---- The queue on source 31 ----

static ALuint MusicSourceId() { return ALsource[MusicSource]; }

// Stops the music source and takes every buffer off it; the buffer names stay in MusicBuffer.
static void EmptyMusicQueue() {
    alSourceStop(MusicSourceId());
    alSourcei(MusicSourceId(), AL_BUFFER, 0);
}

static void ApplyMusicSettings(VELKSys& sys) {
    alSourcef(MusicSourceId(), AL_PITCH, sys.MusicSet[1]);
    alSourcef(MusicSourceId(), AL_GAIN, sys.MusicSet[2] * sys.MusicVolB);
    alSource3f(MusicSourceId(), AL_POSITION, -sys.MusicSet[3], 0.0f, 0.0f);
}

// Reads the source's state and decides whether this refill fills a buffer. A source that ran
// dry has played every queued buffer: those are taken off and the queue primed anew, so starting
// it again does not repeat music already heard.
static bool RefillDue(ALint& processed, ALint& state) {
    processed = 0;
    state = 0;
    alGetSourcei(MusicSourceId(), AL_BUFFERS_PROCESSED, &processed);
    alGetSourcei(MusicSourceId(), AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
        EmptyMusicQueue();
        processed = 0;
        MusicBufferTick = -3;
    }
    return processed >= 1 || MusicBufferTick <= 0;
}

// Uploads one block and queues it. While priming, the buffer at MusicBufferTo has never been
// queued since the queue was emptied; afterwards the oldest played buffer is taken off first.
static void QueueBlock(VELKSys& sys, ALint processed, const void* data, int bytes) {
    ALuint buffer = MusicBuffer[sys.MusicBufferTo];
    if (processed > 0) alSourceUnqueueBuffers(MusicSourceId(), 1, &buffer);
    alGetError();
    alBufferData(buffer, MusicBufferStats[1], data, bytes, MusicBufferStats[4]);
    alSourceQueueBuffers(MusicSourceId(), 1, &buffer);
    sys.MusicBufferTo = (sys.MusicBufferTo + 1) % MusicBuffers;
    MusicBufferTick++;
    ALenum err = alGetError();
    if (err != AL_NO_ERROR) sys.Debuglog(sys.fstrSys("Buffer Error %i", err));
}

// The common head of both starters: the stream that plays ends, its file and decoder are closed,
// and the new stream's file is opened.
static FILE* OpenStream(VELKSys& sys, const char* path, int loop) {
    sys.StopMusicSys();
    alGetError();
    sys.MusicBufferTo = 0;
    sys.MusicLoop = loop;
    return fopen(path, "rb");
}

// The common tail of both starters: fresh settings, priming from the first buffer, play.
static void BeginStream(VELKSys& sys, int mode) {
    sys.MusicSet[1] = 1.0f;
    sys.MusicSet[2] = 1.0f;
    sys.MusicSet[3] = 0.0f;
    MusicBufferTick = -3;
    sys.MusicBufferTo = 0;
    sys.MusicPlaying = mode;
    if (mode == StreamModeWav) sys.BufferMusic_Wav_Sys();
    else sys.BufferMusic_Ogg_Sys();
    alSourcePlay(MusicSourceId());
}

// ---- WAV streams ----

// Finds the first "data" chunk after the format chunk and leaves the file at its first byte.
// A chunk that claims more than the file holds is cut to what is there.
static bool FindWavData(FILE* f) {
    for (;;) {
        const char* tag = readTag(f);
        if (feof(f)) return false;
        bool data = strcmp(tag, "data") == 0;
        int size = readInt(f);
        if (size < 0) return false;
        long left = bytesLeft(f);
        if (data) {
            MusicFileBegin = ftell(f);
            MusicDataSize = size < left ? size : left;
            MusicDataLeft = MusicDataSize;
            return true;
        }
        if (size > left) return false;
        skipBytes(size, f);
        skipBytes(size & 1, f);
    }
}

void VELKSys::PlayMusic_Wav_Sys(const char* path, int loop) {
    if (!ALctx) return;
    MusicFile = OpenStream(*this, path, loop);
    WavHeader h;
    if (!MusicFile || !readWavHeader(MusicFile, h) || !FindWavData(MusicFile)) {
        StopMusicSys();
        Debuglog(fstrSys("Error Opening Wave - %s", path));
        return;
    }
    MusicBufferStats[1] = wavFormat(h.bits, h.channels);
    MusicBufferStats[4] = h.rate;
    MusicBufferStats[5] = h.channels;
    WavFrameBytes = h.channels * (h.bits / 8);
    BeginStream(*this, StreamModeWav);
    if (alGetError() != AL_NO_ERROR) fputs("Error Opening WAV stream :(\n", stderr);
}

void VELKSys::BufferMusic_Wav_Sys() {
    if (!ALctx || !MusicFile) return;
    if (MusicPlaying != StreamModeWav) return;
    ALint processed, state;
    if (!RefillDue(processed, state)) return;

    // The last block of the data is shorter; it is cut to whole sample frames, which is all
    // OpenAL takes.
    long want = MusicDataLeft < MusicBlockBytes ? MusicDataLeft : MusicBlockBytes;
    int bytes = (int)fread(WavBlock, 1, want, MusicFile);
    MusicDataLeft = bytes == want ? MusicDataLeft - want : 0;
    if (WavFrameBytes > 0) bytes -= bytes % WavFrameBytes;
    if (bytes > 0) QueueBlock(*this, processed, WavBlock, bytes);

    if (MusicDataLeft <= 0) {
        if (MusicLoop == 1) {
            fseek(MusicFile, MusicFileBegin, SEEK_SET);
            MusicDataLeft = MusicDataSize;
        } else {
            MusicPlaying = 0;
        }
    }
    ApplyMusicSettings(*this);
    if (state != AL_PLAYING) alSourcePlay(MusicSourceId());
}

// ---- Ogg Vorbis streams ----

void VELKSys::PlayMusic_Ogg_Sys(const char* path, int loop) {
    if (!ALctx) return;
    MusicFile = OpenStream(*this, path, loop);
    if (MusicFile) {
        int error = 0;
        OggFile = stb_vorbis_open_file(MusicFile, 0, &error, nullptr);
    }
    if (!OggFile) {
        StopMusicSys();
        Debuglog("Error Opening Ogg");
        return;
    }
    stb_vorbis_info info = stb_vorbis_get_info(OggFile);
    MusicBufferStats[1] = info.channels == 1 ? AL_FORMAT_MONO16 : info.channels == 2 ? AL_FORMAT_STEREO16 : 0;
    MusicBufferStats[4] = (int)info.sample_rate;
    MusicBufferStats[5] = info.channels;
    BeginStream(*this, StreamModeOgg);
    if (alGetError() != AL_NO_ERROR) fputs("Error Opening OGG stream :(\n", stderr);
}

void VELKSys::BufferMusic_Ogg_Sys() {
    if (!ALctx || !OggFile) return;
    if (MusicPlaying != StreamModeOgg) return;
    ALint processed, state;
    if (!RefillDue(processed, state)) return;

    int channels = MusicBufferStats[5];
    int frames = 0;
    if (channels >= 1)
        frames = stb_vorbis_get_samples_short_interleaved(OggFile, channels, OggBlock, MusicBlockSamples);
    if (frames > 0) {
        QueueBlock(*this, processed, OggBlock, frames * channels * (int)sizeof(short));
    } else if (MusicLoop == 1) {
        stb_vorbis_seek_start(OggFile);
    } else {
        MusicPlaying = 0;
    }
    ApplyMusicSettings(*this);
    if (state != AL_PLAYING) alSourcePlay(MusicSourceId());
}

// ---- Refill and stop ----

void VELKSys::HandleMusicSys() {
    if (!ALctx) return;
    if (MusicPlaying == StreamModeWav) BufferMusic_Wav_Sys();
    if (MusicPlaying == StreamModeOgg) BufferMusic_Ogg_Sys();
    ApplyMusicSettings(*this);
}

void VELKSys::StopMusicSys() {
    if (ALctx) EmptyMusicQueue();
    MusicPlaying = 0;
    MusicBufferTo = 0;
    if (OggFile) stb_vorbis_close(OggFile);
    OggFile = nullptr;
    if (MusicFile) fclose(MusicFile);
    MusicFile = nullptr;
}
