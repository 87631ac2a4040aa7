// Music streaming: one piece at a time, WAV (raw PCM from the "data" chunk) or Ogg Vorbis
// (decoded with the reference decoder, libvorbisfile), kept flowing through four queued buffers
// on source 31 by a refill that the core calls once per main-loop pass. Reuses the file opening
// and RIFF readers of reading.cpp; a file that fails is named on standard error.
#include <cstdio>
#include <cstring>
#include <string>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>
#include "backend/BackendState.h"

int MusicBufferTick = 0;
int MusicBufferStats[10];
FILE* MusicFile = nullptr;
OggVorbis_File* OggFile = nullptr;   // &OggStream while an Ogg Vorbis stream is open
long MusicFileBegin = 0;
static OggVorbis_File OggStream;
static std::string MusicPath;         // the stream's file, for the failure line
static bool TroubleTold = false;      // a damaged stream is named once per start
static long MusicDataSize = 0;   // sound bytes of the WAV stream's "data" chunk
static long MusicDataLeft = 0;   // of those, still to stream before the end or the loop

constexpr int StreamModeWav = 1;
constexpr int StreamModeOgg = 2;
constexpr int MusicBlockBytes = 16384;
constexpr int MusicBlockSamples = 16384;

static unsigned char WavBlock[MusicBlockBytes];
static int WavFrameBytes;   // bytes of one sample frame of the WAV stream
static short OggBlock[MusicBlockSamples];

// Names the stream's file on standard error the first time its data turns out damaged.
static void StreamTrouble(const char* reason) {
    if (TroubleTold) return;
    TroubleTold = true;
    ReportFileFailure("play", MusicPath.c_str(), reason);
}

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
// and the new stream's file is opened (only a regular file; otherwise the reason is given).
static FILE* OpenStream(VELKSys& sys, const char* path, int loop, const char** reason) {
    sys.StopMusicSys();
    alGetError();
    sys.MusicBufferTo = 0;
    sys.MusicLoop = loop;
    MusicPath = path ? path : "";
    TroubleTold = false;
    return OpenForReading(path, reason);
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
    const char* reason = nullptr;
    MusicFile = OpenStream(*this, path, loop, &reason);
    WavHeader h;
    if (MusicFile && !readWavHeader(MusicFile, h)) reason = "not a PCM WAV file";
    else if (MusicFile && !FindWavData(MusicFile)) reason = "no sound data in the file";
    if (reason) {
        StopMusicSys();
        Debuglog(fstrSys("Error Opening Wave - %s", path));
        ReportFileFailure("play", path, reason);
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

// The decoder reads the stream's own file, which stays ours to close.
static size_t ReadOgg(void* buf, size_t size, size_t count, void* file) {
    return fread(buf, size, count, (FILE*)file);
}
static int SeekOgg(void* file, ogg_int64_t offset, int whence) {
    return fseeko((FILE*)file, (off_t)offset, whence);
}
static long TellOgg(void* file) { return ftell((FILE*)file); }
static const ov_callbacks OggCallbacks = {ReadOgg, SeekOgg, nullptr, TellOgg};

static const char* OggOpenError(int e) {
    switch (e) {
    case OV_EREAD: return "the file could not be read";
    case OV_ENOTVORBIS: return "not an Ogg Vorbis stream";
    case OV_EVERSION: return "an Ogg Vorbis version this decoder does not know";
    case OV_EBADHEADER: return "a damaged Ogg Vorbis header";
    default: return "the Ogg Vorbis decoder refused it";
    }
}

// Decodes up to one block of 16-bit interleaved samples into OggBlock and returns the frames
// decoded, 0 at the end of the stream. A damaged stretch is skipped; a part of a chained
// stream with another channel count, or data the decoder cannot go on from, ends the stream.
static int DecodeOggBlock(int channels) {
    const int frameBytes = channels * (int)sizeof(short);
    const int room = (int)sizeof OggBlock / frameBytes * frameBytes;
    char* block = (char*)OggBlock;
    int filled = 0;
    while (filled < room) {
        int part = 0;
        long got = ov_read(OggFile, block + filled, room - filled, 0, (int)sizeof(short), 1, &part);
        if (got == OV_HOLE) {
            StreamTrouble("damaged Ogg data was skipped");
            continue;
        }
        if (got < 0) StreamTrouble("damaged Ogg data ends the music early");
        if (got <= 0) break;
        vorbis_info* info = ov_info(OggFile, part);
        if (!info || info->channels != channels) {
            StreamTrouble("a part with another channel count ends the music early");
            break;
        }
        filled += (int)got;
    }
    return filled / frameBytes;
}

void VELKSys::PlayMusic_Ogg_Sys(const char* path, int loop) {
    if (!ALctx) return;
    const char* reason = nullptr;
    MusicFile = OpenStream(*this, path, loop, &reason);
    if (MusicFile) {
        int e = ov_open_callbacks(MusicFile, &OggStream, nullptr, 0, OggCallbacks);
        if (e == 0) OggFile = &OggStream;
        else reason = OggOpenError(e);
    }
    if (!OggFile) {
        StopMusicSys();
        Debuglog("Error Opening Ogg");
        ReportFileFailure("play", path, reason);
        return;
    }
    vorbis_info* info = ov_info(OggFile, -1);
    int channels = info ? info->channels : 0;
    MusicBufferStats[1] = channels == 1 ? AL_FORMAT_MONO16 : channels == 2 ? AL_FORMAT_STEREO16 : 0;
    MusicBufferStats[4] = info ? (int)info->rate : 0;
    MusicBufferStats[5] = channels;
    BeginStream(*this, StreamModeOgg);
    if (alGetError() != AL_NO_ERROR) fputs("Error Opening OGG stream :(\n", stderr);
}

void VELKSys::BufferMusic_Ogg_Sys() {
    if (!ALctx || !OggFile) return;
    if (MusicPlaying != StreamModeOgg) return;
    ALint processed, state;
    if (!RefillDue(processed, state)) return;

    int channels = MusicBufferStats[5];
    int frames = channels >= 1 ? DecodeOggBlock(channels) : 0;
    if (frames > 0) {
        QueueBlock(*this, processed, OggBlock, frames * channels * (int)sizeof(short));
    } else if (MusicLoop != 1) {
        MusicPlaying = 0;
    } else if (ov_pcm_seek(OggFile, 0) != 0) {
        // A stream that cannot go back to its start would find its end at every refill.
        StreamTrouble("the damaged Ogg stream cannot start again");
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
    if (OggFile) ov_clear(OggFile);
    OggFile = nullptr;
    if (MusicFile) fclose(MusicFile);
    MusicFile = nullptr;
}
