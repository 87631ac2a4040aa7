// The file channel: one data file open at a time, for writing or for reading. Ints travel as four
// little-endian bytes, bytes as one, lines end in a line feed. A file being written is built whole
// beside the old one and renamed over it only once every byte is on the disk, so a crash or a full
// disk mid-write leaves the old file as it was; a save that is a link is written at the link's end,
// and one the user could not write in place is not replaced. Relies on the C runtime, POSIX files,
// and the readers of reading.cpp (a FIFO in place of a save file is refused, never waited on).
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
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
constexpr int LinkHopsMax = 40;   // as many links in a row as the system itself follows
constexpr mode_t PermissionBits = 0777;

static void Say(const char* line) {
    puts(line);
    fflush(stdout);
}

static void Put(const void* bytes, size_t n) {
    if (fwrite(bytes, 1, n, MyOpenFile) != n) WriteFailed = true;
}

static std::string FolderOf(const std::string& path) {
    size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
}

// A rename is only on the disk once the folder that holds the name is.
static void SyncFolderOf(const std::string& path) {
    int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// ---- Where a written file goes ----

// The file that writing to `path` means: a link is followed to the end of its chain, so that the
// link the user made stays and the file it leads to gets the bytes; a link to nothing yet leads to
// the file it names, which the write then makes. False for a chain that loops or cannot be read.
static bool FollowLinks(const std::string& path, std::string& end) {
    end = path;
    for (int hops = 0; hops <= LinkHopsMax; hops++) {
        char to[PATH_MAX];
        ssize_t n = readlink(end.c_str(), to, sizeof to);
        if (n < 0) return errno == EINVAL || errno == ENOENT;   // no link: a file, or nothing yet
        if (n == 0 || (size_t)n >= sizeof to) return false;
        std::string next(to, (size_t)n);
        end = next[0] == '/' ? next : FolderOf(end) + "/" + next;
    }
    return false;
}

// Whether the file there could be written itself: it is a plain file, and the system lets this
// process open it for writing (asked without changing a byte). Its folder letting it be replaced
// is not enough: the user may have made it read-only, or it may be another user's.
static bool WritableInPlace(const std::string& path, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return false;
    int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// The owner and group of the file replaced, where the system lets us give them (root may), else
// its group alone (ours when we belong to it); false when the file stays ours, as any we make.
static bool KeepOwner(int fd, const struct stat& old) {
    return fchown(fd, old.st_uid, old.st_gid) == 0 || fchown(fd, (uid_t)-1, old.st_gid) == 0;
}

// Opens the file that is to take the place of `path` once whole: beside the end of its links, in
// that file's own folder, with the old file's permissions and, where the system lets us, its owner
// and group. Null, with nothing touched, when that place may not be written.
static FILE* OpenBeside(const char* path, std::string& final, std::string& beside) {
    if (!path || !*path || !FollowLinks(path, final)) return nullptr;
    struct stat old;
    bool replacing = lstat(final.c_str(), &old) == 0;
    if (replacing && !WritableInPlace(final, old)) return nullptr;
    beside = final + BesideSuffix;
    unlink(beside.c_str());   // what a run that was cut short left there
    int fd = open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    if (replacing) {
        KeepOwner(fd, old);
        fchmod(fd, old.st_mode & PermissionBits);
    }
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(beside.c_str());
    }
    return f;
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
    MyOpenFile = OpenBeside(path, FinalPath, BesidePath);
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
    std::string final, beside;
    FILE* out = OpenBeside(to, final, beside);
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
