// Bitmap-font text: text widths, where each glyph lands for the alignments, sizes and rotations,
// characters outside the font, the single-character calls, the font slot, and the frame-rate
// line that the core draws at the end of an update.
#include <cstring>
#include <string>
#include <vector>
#include "DrawingFixture.h"
#include "core/FontWidths.h"

extern double DrawR[];
extern int DrawToRT;

TEST_F(DrawingTest, TextWidths) {
    struct Case {
        const char* name;
        float size;
        std::string text;
        float width;
    };
    const Case cases[] = {
        {"Hi", 1, "Hi", 18},
        {"Hi at half size", 0.5f, "Hi", 9},
        {"digits", 1, "0123456789", 150},
        {"wide and narrow", 1, "@m~W.", 97},
        {"empty", 1, "", 0},
        {"control codes", 1, "\n\t\x01", 0},
        {"bytes of 128 and up", 1, "\xe9\xff\x80", 0},
        {"code 127 steps back", 1, "\x7f", -1},
        {"stops at a zero", 1, std::string("Hi\0Hi", 5), 18},
    };
    for (auto& c : cases) {
        Reset();
        G().SetSize(c.size);
        EXPECT_NEAR(G().StringWidth(c.text), c.width, 1e-3) << c.name;
    }

    struct CharCase {
        char c;
        float size;
        float width;
    };
    const CharCase chars[] = {{'i', 1, 4}, {'W', 2, 42}, {' ', 1, 14}, {'\n', 1, 0}, {'\xff', 1, 0}, {'\x80', 1, 0}};
    for (auto& c : chars) {
        Reset();
        G().SetSize(c.size);
        EXPECT_NEAR(G().StringWidth(c.c), c.width, 1e-3) << (int)c.c;
        EXPECT_NEAR(G().CharWidth(c.c), c.width, 1e-3) << (int)c.c;
    }
}

// The width table, listed by width: the text code walks by it and the asset generator draws
// every glyph to fit it, so one wrong entry shows as a letter that overlaps its neighbour.
TEST(FontWidthTable, EveryPrintableCodeHasItsWidth) {
    struct Case {
        int width;
        const char* codes;
    };
    const Case cases[] = {
        {5, "!',.:;`il|"}, {10, "()[]j"}, {11, "{"}, {12, "\"^}"}, {16, "0123456789V_"},
        {19, "#"}, {22, "%MWw"}, {25, "@m~"},
    };
    int want[FontWidths] = {};
    for (int code = 32; code < 127; code++) want[code - 32] = 15;
    for (auto& c : cases)
        for (const char* p = c.codes; *p; p++) want[*p - 32] = c.width;
    for (int i = 0; i < FontWidths; i++) EXPECT_EQ(fontw[i], want[i]) << "code " << 32 + i;
}

TEST_F(DrawingTest, GlyphsFollowAlignmentSizeAndRotation) {
    struct Glyph {
        int frame;
        float x, y;
    };
    struct Case {
        const char* name;
        void (*call)(VELKCore&);
        float size, rot;
        std::vector<Glyph> glyphs;
    };
    const Case cases[] = {
        {"start at x", [](VELKCore& g) { g.Text(100, 50, "Hi", 0); }, 1, 0, {{40, 114, 50}, {73, 128, 50}}},
        {"three arguments start at x", [](VELKCore& g) { g.Text(100, 50, "A"); }, 1, 0, {{33, 114, 50}}},
        {"centred", [](VELKCore& g) { g.Text(100, 50, "Hi", 1); }, 1, 0, {{40, 105, 50}, {73, 119, 50}}},
        {"ended", [](VELKCore& g) { g.Text(100, 50, "Hi", 2); }, 1, 0, {{40, 96, 50}, {73, 110, 50}}},
        {"fifth argument", [](VELKCore& g) { g.Text(100, 50, "Hi", 1, 7); }, 1, 0, {{40, 105, 50}, {73, 119, 50}}},
        {"half size centred", [](VELKCore& g) { g.SetSize(0.5f); g.Text(100, 50, "Hi", 1); }, 0.5f, 0,
         {{40, 102.5f, 50}, {73, 109.5f, 50}}},
        {"double size", [](VELKCore& g) { g.SetSize(2); g.Text(100, 50, "Hi", 0); }, 2, 0, {{40, 128, 50}, {73, 156, 50}}},
        {"turned 90 runs down", [](VELKCore& g) { g.SetRot(90); g.Text(100, 50, "Hi", 0); }, 1, 90,
         {{40, 100, 64}, {73, 100, 78}}},
        {"turned 90 centred", [](VELKCore& g) { g.SetRot(90); g.Text(100, 50, "Hi", 1); }, 1, 90,
         {{40, 100, 55}, {73, 100, 69}}},
        {"turned 180 runs left", [](VELKCore& g) { g.SetRot(180); g.Text(100, 50, "Hi", 0); }, 1, 180,
         {{40, 86, 50}, {73, 72, 50}}},
        {"control code", [](VELKCore& g) { g.Text(100, 50, "A\nB", 0); }, 1, 0,
         {{33, 114, 50}, {-22, 128, 50}, {34, 128, 50}}},
        {"byte above 127", [](VELKCore& g) { g.Text(100, 50, "A\xe9" "B", 0); }, 1, 0,
         {{33, 114, 50}, {-55, 128, 50}, {34, 128, 50}}},
        {"code 127", [](VELKCore& g) { g.Text(100, 50, "A\x7f" "B", 0); }, 1, 0,
         {{33, 114, 50}, {95, 128, 50}, {34, 127, 50}}},
        {"up to a zero", [](VELKCore& g) { g.Text(100, 50, std::string("A\0B", 3), 0); }, 1, 0, {{33, 114, 50}}},
        {"empty", [](VELKCore& g) { g.Text(100, 50, "", 1); }, 1, 0, {}},
        {"character, centred by default", [](VELKCore& g) { g.Text(100, 50, 'A'); }, 1, 0, {{33, 92.5f, 50}}},
        {"character at x", [](VELKCore& g) { g.Text(100, 50, 'A', 0); }, 1, 0, {{33, 107, 50}}},
        {"character ended", [](VELKCore& g) { g.Text(100, 50, 'A', 2); }, 1, 0, {{33, 78, 50}}},
        {"character, fifth argument", [](VELKCore& g) { g.Text(100, 50, 'A', 1, 3); }, 1, 0, {{33, 92.5f, 50}}},
        {"character at double size", [](VELKCore& g) { g.SetSize(2); g.Text(100, 50, 'A'); }, 2, 0, {{33, 99.5f, 50}}},
        {"character turned 90", [](VELKCore& g) { g.SetRot(90); g.Text(100, 50, 'A'); }, 1, 90, {{33, 100, 42.5f}}},
        {"control character", [](VELKCore& g) { g.Text(100, 50, '\n'); }, 1, 0, {{-22, 107, 50}}},
    };
    for (auto& c : cases) {
        Reset();
        c.call(G());
        ASSERT_EQ(ASys.DrawTo, (int)c.glyphs.size()) << c.name;
        for (int n = 0; n < ASys.DrawTo; n++) {
            const Glyph& g = c.glyphs[n];
            EXPECT_EQ(Slot(n, 0), KindImage) << c.name << " glyph " << n;
            EXPECT_EQ(Slot(n, 28), 51) << c.name << " glyph " << n;
            EXPECT_EQ(Slot(n, 29), g.frame) << c.name << " glyph " << n;
            EXPECT_NEAR(Slot(n, 1) + rw2, g.x, 1e-3) << c.name << " glyph " << n;
            EXPECT_NEAR(Slot(n, 2) + rh2, g.y, 1e-3) << c.name << " glyph " << n;
            EXPECT_NEAR(Slot(n, 3), 400 * c.size, 1e-2) << c.name << " glyph " << n;
            EXPECT_NEAR(Slot(n, 4), -400 * c.size, 1e-2) << c.name << " glyph " << n;
            EXPECT_EQ(Slot(n, 18), c.rot) << c.name << " glyph " << n;
        }
    }
}

TEST_F(DrawingTest, FontSlot) {
    testing::internal::CaptureStdout();
    G().LoadFont(12, "fonts\\no such font");
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("> Load Font  : fonts/no such font \n"), std::string::npos) << log;
    EXPECT_EQ(ASys.FontImage, 12) << "set even when the file is not there";
    G().SetFont(7);
    EXPECT_EQ(ASys.FontImage, 7);

    // A missing font is logged once until its slot is loaded again; a number outside the table
    // names no slot and is logged for every character.
    struct Case {
        const char* name;
        int font;
        const char* log;
        int times;
    };
    const Case cases[] = {
        {"no font loaded", 0, "> Missing Image 0\n", 1},
        {"empty slot", 51, "> Missing Image 51\n", 1},
        {"slot outside the table", 300, "> Missing Image 300\n", 2},
    };
    for (auto& c : cases) {
        Reset();
        G().LoadImg(0, "no such picture", 32);
        G().LoadImg(51, "no such picture", 32);
        G().SetFont(c.font);
        testing::internal::CaptureStdout();
        G().Text(10, 10, "ab", 0);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ASys.DrawTo, 0) << c.name;
        int times = 0;
        for (size_t at = out.find(c.log); at != std::string::npos; at = out.find(c.log, at + 1)) times++;
        EXPECT_EQ(times, c.times) << c.name << ": " << out;
    }
}

TEST_F(DrawingTest, FrameRateLineOfTheDebugMode) {
    G().DebugMode = 1;
    G().UpdateCount = 59;
    G().RenderCount = 30;
    G().PolyCountR = 40;
    ASys.Aspect = 800.0f / 600.0f;
    iBump = 0;
    G().SetRot(45);
    G().Rect(0, 0, 1, 1);
    G().BufferGame();

    const char* line = "Update 60fps - Render 30fps - Polys 40";
    ASSERT_EQ(DrawToRT, 1 + (int)strlen(line));
    EXPECT_EQ(ASys.DrawTo, 0);
    // The line is drawn at half size, unturned, along the bottom edge of the 800 x 600 canvas,
    // from 8 + 7. At half size a letter 15 wide in the font moves the pen on by 7, a digit (16)
    // by 7.5 and the 'l' (5) by 2.
    const double x[] = {15,  22,  29,  36,  43,  50,  57,  64,  71.5, 79,  86,  93,  100,
                        107, 114, 121, 128, 135, 142, 149, 156, 163,  170, 177.5, 185, 192,
                        199, 206, 213, 220, 227, 234, 241, 243, 250,  257, 264, 271.5};
    ASSERT_EQ(sizeof x / sizeof x[0], strlen(line));
    for (int i = 0; line[i]; i++) {
        const double* c = &DrawR[(1 + i) * DrawCommandSize];
        EXPECT_EQ(c[0], KindImage) << i;
        EXPECT_EQ(c[29], line[i] - 32) << i;
        EXPECT_NEAR(c[1] + rw2, x[i], 1e-3) << i;
        EXPECT_NEAR(c[2] + rh2, 592, 1e-3) << i;
        EXPECT_NEAR(c[3], 200, 1e-2) << i;
        EXPECT_EQ(c[18], 0) << i;
    }
}
