// Entry of the asset generator: "assetgen DIR [--contact PNG] [--font-sample PNG]" writes every
// picture, effect and the music of the game into DIR (effects and music into DIR/audio), and on
// request a contact sheet of all pictures and a text sample for looking at them.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "AssetGen.h"
#include "Preview.h"

namespace {

struct Picture {
    const char* file;
    int frame;
    Canvas (*make)();
};

// The pictures in the order the game loads them, with the frame size it loads each with.
const Picture kPictures[] = {
    {"entplain.png", 32, MakeFont},     {"VELKLogo.png", 32, MakeFrameworkLogo},
    {"icons.png", 64, MakeIcons},       {"particles.png", 32, MakeParticles},
    {"options.png", 32, MakeOptions},   {"menu.png", 504, MakeMenu},
    {"logo.png", 1024, MakeTitleLogo},  {"plr-32.png", 32, MakePlayer},
    {"tiles-32.png", 32, MakeTiles},    {"bg-32.png", 32, MakeBackdrops},
    {"obj-32.png", 32, MakeObjects},
};

int Usage() {
    std::fprintf(stderr, "usage: assetgen DIR [--contact PNG] [--font-sample PNG]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string dir = argv[1], contact, fontSample;
    for (int i = 2; i < argc; i++) {
        if (std::strcmp(argv[i], "--contact") == 0 && i + 1 < argc) contact = argv[++i];
        else if (std::strcmp(argv[i], "--font-sample") == 0 && i + 1 < argc) fontSample = argv[++i];
        else return Usage();
    }
    std::error_code ec;
    std::filesystem::create_directories(dir + "/audio", ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot make %s/audio: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }

    const int count = sizeof kPictures / sizeof kPictures[0];
    Canvas made[count];
    ContactEntry entries[count];
    for (int i = 0; i < count; i++) {
        made[i] = kPictures[i].make();
        std::string path = dir + "/" + kPictures[i].file;
        if (!SavePng(made[i], path)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            return 1;
        }
        entries[i] = {kPictures[i].file, kPictures[i].frame, &made[i]};
    }
    if (!WriteSounds(dir + "/audio")) {
        std::fprintf(stderr, "assetgen: cannot write the sound effects in %s/audio\n", dir.c_str());
        return 1;
    }
    if (!WriteMusic(dir + "/audio/pages.ogg")) {
        std::fprintf(stderr, "assetgen: cannot write %s/audio/pages.ogg\n", dir.c_str());
        return 1;
    }
    if (!contact.empty() && !SavePng(MakeContactSheet(entries, count), contact)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", contact.c_str());
        return 1;
    }
    if (!fontSample.empty() && !SavePng(MakeFontSample(made[0]), fontSample)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", fontSample.c_str());
        return 1;
    }
    return 0;
}
