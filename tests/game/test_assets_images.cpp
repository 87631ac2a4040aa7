// The generated pictures in the build's data folder: each decodes, has the size and frame
// layout the loader reads it with, fills the frames the game draws, and uses no colour that
// the loader would take for a transparency key.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::vector<unsigned char> rgba;
    unsigned w = 0, h = 0;
    bool Load(const char* name) {
        return lodepng::decode(rgba, w, h, std::string(VELK_TEST_DATA) + "/" + name) == 0;
    }
    unsigned Alpha(unsigned x, unsigned y) const { return rgba[(size_t(y) * w + x) * 4 + 3]; }
    // Opaque pixels in frame f of a sheet of frame size s, frames numbered row by row.
    int Ink(int f, unsigned s) const {
        unsigned cols = w / s, ox = (f % cols) * s, oy = (f / cols) * s;
        int n = 0;
        for (unsigned y = oy; y < oy + s; y++)
            for (unsigned x = ox; x < ox + s; x++) n += Alpha(x, y) > 0;
        return n;
    }
};

struct Case {
    const char* file;
    unsigned frame;       // the frame size the loader is given
    unsigned w, h;        // the file's size
    std::vector<int> drawn;  // frames the game draws: each must hold a picture
};

std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; i++) r.push_back(i);
    return r;
}

std::vector<int> TileFrames() {
    std::vector<int> r;
    for (int world = 0; world < 3; world++)
        for (int f : {0, 1, 2, 3, 4, 5, 6, 10, 11}) r.push_back(12 * world + f);
    return r;
}

std::vector<int> ParticleFrames() {
    std::vector<int> r;
    for (int row : {1, 3, 7, 8, 10})
        for (int i = 0; i < 12; i++) r.push_back(12 * row + i);
    return r;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"entplain.png", 32, 608, 160, Range(1, 94)},
        {"VELKLogo.png", 32, 800, 800, Range(0, 624)},   // the loading screen shows every tile
        {"icons.png", 64, 576, 64, {0, 1, 3, 4, 5, 8}},
        {"particles.png", 32, 384, 352, ParticleFrames()},
        {"options.png", 32, 384, 64, {0, 1, 2, 3, 7, 8, 9, 10, 11, 22}},
        {"menu.png", 504, 504, 504, {0}},
        {"logo.png", 1024, 1024, 1024, {0}},
        {"plr-32.png", 32, 192, 32, Range(0, 5)},
        {"tiles-32.png", 32, 384, 96, TileFrames()},
        {"bg-32.png", 32, 384, 96, Range(0, 35)},
        {"obj-32.png", 32, 384, 96, Range(0, 35)},
    };
    return cases;
}

TEST(AssetImages, SizesLayoutsAndDrawnFrames) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.file);
        Picture p;
        ASSERT_TRUE(p.Load(c.file));
        EXPECT_EQ(p.w, c.w);
        EXPECT_EQ(p.h, c.h);
        // Sheets are wide rather than tall, and hold whole frames only.
        EXPECT_GE(p.w, p.h);
        EXPECT_EQ(p.w % c.frame, 0u);
        EXPECT_EQ(p.h % c.frame, 0u);
        for (int f : c.drawn) EXPECT_GT(p.Ink(f, c.frame), 0) << "frame " << f;
    }
}

TEST(AssetImages, FrameCountsTheGameRelies) {
    struct Count {
        const char* file;
        unsigned frame, perRow, frames;
    };
    const Count counts[] = {
        {"entplain.png", 32, 19, 95}, {"VELKLogo.png", 32, 25, 625}, {"particles.png", 32, 12, 132},
        {"tiles-32.png", 32, 12, 36}, {"bg-32.png", 32, 12, 36},     {"obj-32.png", 32, 12, 36},
        {"plr-32.png", 32, 6, 6},
    };
    for (const Count& c : counts) {
        SCOPED_TRACE(c.file);
        Picture p;
        ASSERT_TRUE(p.Load(c.file));
        EXPECT_EQ(p.w / c.frame, c.perRow);
        EXPECT_EQ((p.w / c.frame) * (p.h / c.frame), c.frames);
    }
}

TEST(AssetImages, NoDrawnPixelLooksLikeAColourKey) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.file);
        Picture p;
        ASSERT_TRUE(p.Load(c.file));
        int keyed = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            const unsigned char* q = &p.rgba[i];
            bool magenta = q[0] > 250 && q[1] < 5 && q[2] > 250, cyan = q[0] < 5 && q[1] > 250 && q[2] > 250;
            keyed += q[3] > 0 && (magenta || cyan);
        }
        EXPECT_EQ(keyed, 0);
    }
}

TEST(AssetImages, BackdropTilesCoverTheirWholeFrame) {
    // The play backdrop is painted by copying the opaque pixels of these tiles; a hole would let
    // the previous game's backdrop show through.
    Picture p;
    ASSERT_TRUE(p.Load("bg-32.png"));
    for (int f = 0; f < 36; f++) EXPECT_EQ(p.Ink(f, 32), 32 * 32) << "frame " << f;
}

TEST(AssetImages, GlyphsStartWhereTheTextPenPutsThem) {
    // The text code centres each 32-pixel frame on a pen that starts 14 units after the text's
    // start, so a letter's ink begins at column 2 of its frame (one column earlier for the
    // narrowest) for text to start where it is placed. Nothing reaches further left, where the
    // previous letter stands; the space is blank.
    Picture p;
    ASSERT_TRUE(p.Load("entplain.png"));
    EXPECT_EQ(p.Ink(0, 32), 0);
    const std::string flushLeft = "ABCDEFGHKLMNOPQRSTUVWXYZabcdefghiklmnopqrstuvwxyz0!|";
    for (int f = 1; f < 95; f++) {
        unsigned ox = (f % 19) * 32, oy = (f / 19) * 32, left = 32, top = 32, bottom = 0;
        for (unsigned y = 0; y < 32; y++)
            for (unsigned x = 0; x < 32; x++)
                if (p.Alpha(ox + x, oy + y) > 0) left = std::min(left, x), top = std::min(top, y), bottom = std::max(bottom, y);
        char ch = static_cast<char>(32 + f);
        SCOPED_TRACE(std::string("character ") + ch);
        EXPECT_GE(left, 1u);
        if (flushLeft.find(ch) != std::string::npos) {
            EXPECT_LE(left, 2u);
        }
        EXPECT_GE(top, 1u);
        EXPECT_LE(bottom, 30u);
    }
}

}  // namespace
