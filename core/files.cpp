// The file calls of the core: a thin layer over the backend's one-file channel that puts every
// file directly in the home folder. A name that could lead anywhere else is refused: the channel
// then fails to open it with its usual message, as it would a missing file.
#include <string>
#include "core/VELKCore.h"
#include "core/CoreState.h"

// A folder entry holds 255 characters, and a file being written is built beside under its name
// with a short suffix.
constexpr size_t FileNameMax = 240;

// A name of one folder entry: not empty, not too long, no separator of either kind, no "..".
static bool InHome(const std::string& name) {
    return !name.empty() && name.size() <= FileNameMax &&
           name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

// The name's path under the home folder (one use of the ring), or null for a refused name.
static const char* HomePath(VELKCore& core, const std::string& name) {
    return InHome(name) ? core.fstr("%s/%s", core.home, name.c_str()) : nullptr;
}

int VELKCore::WriteFile(std::string name) { return ASys.WriteFile_Sys(HomePath(*this, name)) ? 1 : 0; }

void VELKCore::WriteInt(int n) { ASys.WriteInt_Sys(n); }

void VELKCore::WriteByte(char c) { ASys.WriteByte_Sys(c); }

void VELKCore::WriteLine(std::string s) { ASys.WriteString_Sys(s.c_str()); }

void VELKCore::WriteString(std::string s) { WriteLine(s); }

int VELKCore::ReadFile(std::string name) { return ASys.ReadFile_Sys(HomePath(*this, name)) ? 1 : 0; }

int VELKCore::ReadInt() { return ASys.ReadInt_Sys(); }

int VELKCore::ReadByte() { return ASys.ReadByte_Sys(); }

// With no file open, or at its end, there is no line: both give an empty text.
std::string VELKCore::ReadLine() {
    const char* line = ASys.ReadString_Sys();
    return line ? line : "";
}

int VELKCore::ReadString() {
    const char* line = ASys.ReadString_Sys();
    fstr("%s", line ? line : "");
    return TempstrUse;
}

int VELKCore::CloseFile() { return ASys.CloseFile_Sys() ? 1 : 0; }

int VELKCore::CopyFile(std::string from, std::string to) {
    const char* source = HomePath(*this, from);
    return ASys.CopyFile_Sys(source, HomePath(*this, to)) ? 1 : 0;
}
