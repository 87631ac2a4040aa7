// Whole caves pinned tile by tile: for fixed clock readings, three caves of each level set in
// its own world, from the first level to later ones with hazard strokes and chains, are compared
// with the stored caves in tests/game/caves. Any change to the order of the generator's draws, its
// ranges, the corridors, the bends toward the switches or the chain mask shows as the first cell
// that differs. The cave made is also written to the scratch folder, to be looked at.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "CaveFixture.h"

namespace {

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// "" when the two caves agree, else the first place where they differ: a tile by its column and
// row, or a line of the chains.
std::string FirstDifference(const std::string& want, const std::string& got) {
    std::vector<std::string> w = Lines(want), g = Lines(got);
    char msg[400];
    for (size_t i = 0; i < w.size() || i < g.size(); i++) {
        std::string a = i < w.size() ? w[i] : "(nothing)", b = i < g.size() ? g[i] : "(nothing)";
        if (a == b) continue;
        if (i < 25 && a.size() == 50 && b.size() == 50) {
            size_t x = 0;
            while (a[x] == b[x]) x++;
            snprintf(msg, sizeof msg, "first difference at column %zu, row %zu: stored '%c', made '%c'", x, i, a[x],
                     b[x]);
        } else {
            snprintf(msg, sizeof msg, "first difference at line %zu: stored \"%s\", made \"%s\"", i + 1, a.c_str(),
                     b.c_str());
        }
        return msg;
    }
    return "";
}

class PinnedCave : public CaveTest {};

TEST_F(PinnedCave, FixedClockReadingsGiveTheStoredCaves) {
    struct Case {
        const char* file;
        int set, level, reading;
    };
    const Case cases[] = {
        {"set1_level1.txt", 1, 1, 100510},  // no strokes, no chain, hazard 2 in 29; a full bend of 12 rows
        {"set1_level3.txt", 1, 3, 42003},   // two line strokes; chains begin: one, in the middle zone
        {"set1_level4.txt", 1, 4, 43003},   // four line strokes; the chain mask drawn is 3, so none
        {"set2_level1.txt", 2, 1, 51000},   // four rings; a mask drawn, but no chain before level 2
        {"set2_level2.txt", 2, 2, 52005},   // eight rings, chains in the left and middle zones
        {"set2_level3.txt", 2, 3, 50004},   // twelve rings, a chain in every zone
        {"set3_level1.txt", 3, 1, 60004},   // six squares; the set's own mask draw is 0, so one more decides
        {"set3_level2.txt", 3, 2, 72012},   // twelve squares; its own draw is 4, so one more decides
        {"set3_level5.txt", 3, 5, 70013},   // thirty squares, hazard 2 in 15, three chains
    };
    for (const Case& c : cases) {
        Make(c.set, c.level, c.reading);
        std::string made = CaveText();
        std::ofstream(c.file) << made;

        std::ifstream in(std::string(VELK_SOURCE_DIR "/tests/game/caves/") + c.file);
        if (!in.good()) {
            ADD_FAILURE() << "no stored cave " << c.file << "; the cave made is in the scratch folder";
            continue;
        }
        std::stringstream stored;
        stored << in.rdbuf();
        EXPECT_EQ(FirstDifference(stored.str(), made), "") << c.file << " (clock " << c.reading << " ms)";
    }
}

}  // namespace
