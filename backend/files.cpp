// The file channel: one data file open at a time, for writing or for reading. Ints travel as four
// little-endian bytes, bytes as one, lines end in a line feed. A file being written is built whole
// beside the old one and renamed over it only once every byte is on the disk, so a crash or a full
// disk mid-write leaves the old file as it was. Relies on the C runtime, POSIX fsync and rename,
// and the readers of reading.cpp (a FIFO in place of a save file is refused, never waited on).
#include <cstdio>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <unistd.h>
#include "backend/BackendState.h"

FILE* MyOpenFile = nullptr;
int FileOpen = 0;

// The line reader's own buffer: a line stays valid whatever the backend formats meanwhile.
static char LineSys[1024];
constexpr int LineMax = (int)sizeof LineSys - 1;

// What the open file is: written beside its place (BesidePath until it closes, then FinalPath)
// or read; and whether a write or flush to it has failed.
static bool Writing = false;
static bool WriteFailed = false;
static std::string FinalPath, BesidePath;

static const char* const BesideSuffix = ".new";

static void Say(const char* line) {
    puts(line);
    fflush(stdout);
}

static void Put(const void* bytes, size_t n) {
    if (fwrite(bytes, 1, n, MyOpenFile) != n) WriteFailed = true;
}

// A rename is only on the disk once the folder that holds the name is.
static void SyncFolderOf(const std::string& path) {
    size_t cut = path.find_last_of('/');
    std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Closes a file written beside `final`, forces it to the disk and puts it in place. On any
// failure the half-made file goes and the old one stays.
static bool Commit(FILE* f, bool ok, const std::string& beside, const std::string& final) {
    ok = fflush(f) == 0 && fsync(fileno(f)) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    if (ok) ok = rename(beside.c_str(), final.c_str()) == 0;
    if (!ok) {
        remove(beside.c_str());
        return false;
    }
    SyncFolderOf(final);
    return true;
}

// ---- Opening and closing ----

bool VELKSys::WriteFile_Sys(const char* path) {
    CloseFile_Sys();
    if (path && *path) {
        FinalPath = path;
        BesidePath = FinalPath + BesideSuffix;
        MyOpenFile = fopen(BesidePath.c_str(), "wbe");
    }
    if (!MyOpenFile) {
        Say("Error Writing File");
        return false;
    }
    FileOpen = 1;
    Writing = true;
    WriteFailed = false;
    return true;
}

bool VELKSys::ReadFile_Sys(const char* path) {
    CloseFile_Sys();
    const char* reason;
    MyOpenFile = OpenForReading(path, &reason);
    if (!MyOpenFile) {
        Say("Error Reading File");
        return false;
    }
    FileOpen = 1;
    Writing = false;
    return true;
}

bool VELKSys::CloseFile_Sys() {
    if (FileOpen != 1) return true;
    FILE* f = MyOpenFile;
    MyOpenFile = nullptr;
    FileOpen = 0;
    if (!Writing) {
        fclose(f);
        return true;
    }
    Writing = false;
    if (Commit(f, !WriteFailed, BesidePath, FinalPath)) return true;
    Say("Error Writing File");
    return false;
}

bool VELKSys::CopyFile_Sys(const char* from, const char* to) {
    const char* reason;
    FILE* in = OpenForReading(from, &reason);
    if (!in) {
        Say("Error Reading File");
        return false;
    }
    std::string final = to ? to : "";
    std::string beside = final + BesideSuffix;
    FILE* out = final.empty() ? nullptr : fopen(beside.c_str(), "wbe");
    if (!out) {
        fclose(in);
        Say("Error Writing File");
        return false;
    }
    char block[4096];
    size_t n;
    bool ok = true;
    while (ok && (n = fread(block, 1, sizeof block, in)) > 0) ok = fwrite(block, 1, n, out) == n;
    if (ferror(in)) ok = false;
    fclose(in);
    if (Commit(out, ok, beside, final)) return true;
    Say("Error Writing File");
    return false;
}

// ---- Writing ----

void VELKSys::WriteInt_Sys(int v) {
    if (FileOpen != 1) return;
    unsigned u = (unsigned)v;
    unsigned char b[4] = {(unsigned char)u, (unsigned char)(u >> 8), (unsigned char)(u >> 16),
                          (unsigned char)(u >> 24)};
    Put(b, sizeof b);
}

void VELKSys::WriteByte_Sys(char c) {
    if (FileOpen == 1) Put(&c, 1);
}

void VELKSys::WriteString_Sys(const char* text) {
    if (FileOpen != 1) return;
    if (text) Put(text, strlen(text));
    Put("\n", 1);
}

// ---- Reading ----

int VELKSys::ReadInt_Sys() { return FileOpen == 1 ? readInt(MyOpenFile) : 0; }

int VELKSys::ReadByte_Sys() {
    if (FileOpen != 1) return 0;
    int c = fgetc(MyOpenFile);
    return c == EOF ? -1 : c;
}

// A line is the bytes up to the next line feed, at most LineMax of them (a longer line comes in
// pieces). At the end of the file there is no line: null, as with no file open.
char* VELKSys::ReadString_Sys() {
    if (FileOpen != 1) return nullptr;
    int n = 0;
    int c = 0;
    while (n < LineMax && (c = fgetc(MyOpenFile)) != EOF) {
        if (c == '\n') break;
        LineSys[n++] = (char)c;
    }
    if (n == 0 && c == EOF) return nullptr;
    LineSys[n] = 0;
    return LineSys;
}
