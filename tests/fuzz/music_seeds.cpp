// Writes the first inputs of the music fuzzer: two short Ogg Vorbis tones, mono and stereo, made
// with the tests' own encoder. Usage: music_seeds FOLDER
#include <string>
#include "OggTone.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string dir = argv[1];
    bool ok = sfx::WriteOggTone(dir + "/mono.ogg", 1, 8000, 3000, 440, 0.3) &&
              sfx::WriteOggTone(dir + "/stereo.ogg", 2, 11025, 20000, 660, 0.3);
    return ok ? 0 : 1;
}
