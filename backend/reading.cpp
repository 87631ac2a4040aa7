// Reading files: opening only regular files, so that a FIFO or a device in place of an asset
// never blocks the game, and the little-endian RIFF readers of tags, integers and shorts with
// the PCM WAV header and the OpenAL format it stands for, which sound effects and WAV music
// share (a value that cannot be read comes back as ReadFailed). Relies on POSIX files only.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "backend/BackendState.h"

// ---- Opening ----

// The file is opened without waiting, looked at, and only then handed over as a stream: a FIFO
// would otherwise wait in the open for a writer that never comes.
FILE* OpenForReading(const char* path, const char** reason) {
    *reason = nullptr;
    if (!path || !path[0]) {
        *reason = "no file name";
        return nullptr;
    }
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = strerror(errno);
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *reason = "not a regular file";
        close(fd);
        return nullptr;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        *reason = strerror(errno);
        close(fd);
    }
    return f;
}

// ---- RIFF readers ----

static char TagRead[5];

const char* readTag(FILE* f) {
    memset(TagRead, 0, sizeof TagRead);
    if (fread(TagRead, 1, 4, f) != 4) TagRead[0] = 0;
    return TagRead;
}

int readInt(FILE* f) {
    unsigned char b[4];
    if (fread(b, 1, 4, f) != 4) return ReadFailed;
    return (int)((unsigned)b[0] | (unsigned)b[1] << 8 | (unsigned)b[2] << 16 | (unsigned)b[3] << 24);
}

int readShort(FILE* f) {
    unsigned char b[2];
    if (fread(b, 1, 2, f) != 2) return ReadFailed;
    return b[0] | b[1] << 8;
}

long bytesLeft(FILE* f) {
    long here = ftell(f);
    if (here < 0 || fseek(f, 0, SEEK_END) != 0) return 0;
    long end = ftell(f);
    fseek(f, here, SEEK_SET);
    return end > here ? end - here : 0;
}

void skipBytes(int n, FILE* f) {
    if (n <= 0) return;
    long left = bytesLeft(f);
    fseek(f, n < left ? n : left, SEEK_CUR);
}

bool readWavHeader(FILE* f, WavHeader& h) {
    if (strcmp(readTag(f), "RIFF") != 0) return false;
    readInt(f);
    if (strcmp(readTag(f), "WAVE") != 0) return false;
    if (strcmp(readTag(f), "fmt ") != 0) return false;
    int size = readInt(f);
    // Sixteen bytes hold the fields below; a shorter format chunk is not a PCM header.
    if (size < 16) return false;
    if (readShort(f) != 1) return false;
    h.channels = readShort(f);
    h.rate = readInt(f);
    readInt(f);
    readShort(f);
    h.bits = readShort(f);
    skipBytes(size - 16 + (size & 1), f);
    return true;
}

ALenum wavFormat(int bits, int channels) {
    int b = bits / 8;
    if (b == 1 && channels == 1) return AL_FORMAT_MONO8;
    if (b == 1 && channels == 2) return AL_FORMAT_STEREO8;
    if (b == 2 && channels == 1) return AL_FORMAT_MONO16;
    if (b == 2 && channels == 2) return AL_FORMAT_STEREO16;
    return 0;
}
