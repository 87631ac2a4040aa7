// Sound-effect and music calls of the core: the asset paths under the audio folder, the effect
// volume, the clock-based random pitch of the plain effect call and the clamps of the music
// settings. The backend's sound and music code does the loading, playing and streaming.
#include <cstdio>
#include "core/VELKCore.h"
#include "core/CoreState.h"

static bool ValidSFX(int n) { return n >= 0 && n < SFXSlots; }

// True when the name's last four characters are the extension in one of its three spellings.
static bool HasExtension(const std::string& name, const char* lower, const char* capital, const char* upper) {
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    return end == lower || end == capital || end == upper;
}

static std::string Slashes(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

// The path of a named audio asset in the text ring. A path too long for a ring slot would be
// cut and could name another file, so it becomes "", which opens nothing.
static const char* AudioPath(VELKCore& core, const std::string& name, const char* ext) {
    const char* format = "%s/Data/%i/audio/%s%s";
    int need = snprintf(nullptr, 0, format, core.home, core.GameNum, name.c_str(), ext);
    if (need < 0 || need >= (int)sizeof core.Tempstr[0]) return "";
    return core.fstr(format, core.home, core.GameNum, name.c_str(), ext);
}

// ---- Effects ----

void VELKCore::LoadSFX(int n) {
    if (!ValidSFX(n)) return;
    Debuglog(fstr("Load SFX   : %i", n));
    ASys.GetWAV(n, fstr("%s/Data/%i/audio/%02i.wav", home, GameNum, n));
}

void VELKCore::LoadSFX(int n, std::string name) {
    if (!ValidSFX(n)) return;
    Debuglog(fstr("Load Wave %s to %i", name.c_str(), n));
    name = Slashes(name);
    bool named = HasExtension(name, ".wav", ".Wav", ".WAV");
    ASys.GetWAV(n, AudioPath(*this, name, named ? "" : ".wav"));
}

void VELKCore::PlaySFX(int n) {
    if (!ValidSFX(n)) return;
    // The clock-based draw: effects never advance the seeded sequence the caves are built from.
    ASys.PlayWAV(n, tRnd(0.8f, 1.2f), SFXVol, 0.0f, 0);
}

void VELKCore::PlaySFX(int n, float pitch) { PlaySFX(n, pitch, 1.0f, 0.0f, 0); }

void VELKCore::PlaySFX(int n, float pitch, float volume) { PlaySFX(n, pitch, volume, 0.0f, 0); }

void VELKCore::PlaySFX(int n, float pitch, float volume, float pan) { PlaySFX(n, pitch, volume, pan, 0); }

void VELKCore::PlaySFX(int n, float pitch, float volume, float pan, int loop) {
    if (!ValidSFX(n)) return;
    ASys.PlayWAV(n, pitch, SFXVol * volume, pan, loop);
}

// ---- Music ----

void VELKCore::MusicPitch(float p) {
    if (p < 0.25f) p = 0.25f;
    if (p > 4.0f) p = 4.0f;
    ASys.MusicSet[1] = p;
}

void VELKCore::MusicVolume(float v) {
    if (v < 0.0f) v = 0.0f;
    if (v > 1.0f) v = 1.0f;
    ASys.MusicSet[2] = v;
}

void VELKCore::MusicPan(float p) {
    if (p < -1.0f) p = -1.0f;
    if (p > 1.0f) p = 1.0f;
    ASys.MusicSet[3] = p;
}

void VELKCore::PlayMusic(std::string name) { PlayMusic(name, 1); }

void VELKCore::PlayMusic(std::string name, int loop) {
    name = Slashes(name);
    if (HasExtension(name, ".ogg", ".Ogg", ".OGG")) ASys.PlayMusic_Ogg_Sys(AudioPath(*this, name, ""), loop);
    if (HasExtension(name, ".wav", ".Wav", ".WAV")) ASys.PlayMusic_Wav_Sys(AudioPath(*this, name, ""), loop);
}

void VELKCore::StopMusic() { ASys.StopMusicSys(); }

void VELKCore::MusicHandler() {
    ASys.MusicVolB = MusicVol;
    if (ASys.MusicPlaying > 0) ASys.HandleMusicSys();
}
