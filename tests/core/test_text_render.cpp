// Text through the real renderer with the font that the build generates ("entplain.png"): at
// sizes 0.5, 1 and 1.5 a text starts at, centres on or ends at its anchor for alignments 0, 1
// and 2, inside the span its width gives, and every glyph's letter stays inside its own advance,
// so neighbours never touch. The frames are left in the scratch folder as text_rows.png and
// text_glyphs.png to look at.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "CoreSupport.h"
#include "RenderSupport.h"
#include "core/FontWidths.h"

namespace {

const int FontSlot = 51;
const RGBA Backdrop = {90, 90, 90, 255};

class TextRender : public testing::Test {
protected:
    static void SetUpTestSuite() {
        StartCoreOnce();
        ASys.GetPNG(FontSlot, VELK_TEST_DATA "/entplain.png", 32);
    }

    void SetUp() override {
        ASSERT_EQ(ASys.iFrames[FontSlot], 95) << "the generated font did not load";
        ASys.ViewWidth = 800;
        ASys.ImageScale = 1;
        ViewScale = 2.0f / 800;
        rw2 = 400;
        rh2 = 300;
        ASys.DrawTo = 0;
        ASys.CurBlend = 1;
        ASys.DrawSet[49] = 0;
        SetClear(Backdrop.r, Backdrop.g, Backdrop.b);
        TestCore.SetFont(FontSlot);
    }

    // Columns x0..x1 and rows y0..y1 of the last frame, in canvas units (one pixel each).
    struct Box {
        int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
        bool Empty() const { return x1 < 0; }
    };

    // The box of the pixels inside (left, top)..(right, bottom) that pass the test.
    template <typename Test>
    static Box Find(int left, int top, int right, int bottom, Test test) {
        Box b;
        for (int y = top; y < bottom; y++)
            for (int x = left; x < right; x++)
                if (test(PixelOf(Image[100], ASys.CanvasWidth, x, y))) {
                    b.x0 = std::min(b.x0, x);
                    b.x1 = std::max(b.x1, x);
                    b.y0 = std::min(b.y0, y);
                    b.y1 = std::max(b.y1, y);
                }
        return b;
    }
};

bool Ink(RGBA p) { return !Near(p, Backdrop, 2); }
bool Letter(RGBA p) { return p.r > 150; }   // the light body of a glyph, not its dark rim

TEST_F(TextRender, TextLandsOnItsAnchorAtEverySizeAndAlignment) {
    const char* samples[3] = {"Hello, World! 0123", "Aligned @mW ~ text", "jump |il; MW 9876"};
    // Their widths at size 1, each character its width in the font less 1: eight of 14, five of
    // 4, W 21 and four digits of 15 make 213; twelve of 14, two of 4, @ m ~ 24 each and W 21 make
    // 269; j 9, five of 14, m 24, four of 4, M W 21 each and four digits make 221.
    const float widths[3] = {213, 269, 221};
    struct Row {
        float size;
        int align;
        float y, width;
    };
    std::vector<Row> rows;
    float y = 24;
    for (float size : {0.5f, 1.0f, 1.5f})
        for (int align = 0; align < 3; align++) {
            TestCore.ResetDraw();
            TestCore.SetSize(size);
            TestCore.Text(400, y, samples[align], (float)align);
            rows.push_back({size, align, y, widths[align] * size});
            y += 40 * size + 8;
        }
    RenderAndRead(0, "text_rows.png");
    ASSERT_EQ(ASys.CanvasWidth, 800);

    for (auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "size " << r.size << ", alignment " << r.align);
        int half = (int)(16 * r.size);
        Box b = Find(0, (int)r.y - half - 2, 800, (int)r.y + half + 2, Ink);
        ASSERT_FALSE(b.Empty());
        // The glyph cells are 32 font pixels tall, centred on y; the letters keep inside them.
        EXPECT_GT(b.y0, r.y - half);
        EXPECT_LT(b.y1, r.y + half);
        // The text's width is the span its pen covers. The letters fill it, their dark rim
        // reaching one font pixel past the last advance; the half units of a centred or scaled
        // text round to whole pixels.
        float start = 400 - r.width * 0.5f * r.align, end = start + r.width;
        EXPECT_GE(b.x0, start - 1);
        EXPECT_LE(b.x0, start + 2 * r.size + 1);
        EXPECT_LE(b.x1 + 1, end + r.size + 1);
        EXPECT_GE(b.x1 + 1, end - 3 * r.size - 1);
        if (r.align == 1) {
            EXPECT_NEAR((b.x0 + b.x1 + 1) * 0.5f, 400, 1 + r.size * 0.5f);
        }
    }
}

TEST_F(TextRender, EveryGlyphStaysInsideItsOwnAdvance) {
    // One glyph per cell of a grid, at size 1: one font pixel per screen pixel.
    TestCore.ResetDraw();
    for (int code = 33; code < 127; code++) {
        int n = code - 33;
        TestCore.Text(20 + (n % 18) * 42, 40 + (n / 18) * 40, std::string(1, (char)code), 0);
    }
    RenderAndRead(0, "text_glyphs.png");
    ASSERT_EQ(ASys.CanvasWidth, 800);

    for (int code = 33; code < 127; code++) {
        SCOPED_TRACE(testing::Message() << "character " << (char)code);
        int n = code - 33, x = 20 + (n % 18) * 42, y = 40 + (n / 18) * 40;
        int advance = fontw[code - 32] - 1;
        Box b = Find(x - 4, y - 18, x + 38, y + 18, Letter);
        ASSERT_FALSE(b.Empty());
        // The body starts a column in and ends within the advance, where the next letter's
        // first, clear column lies: two letters side by side never touch.
        EXPECT_GE(b.x0, x + 1);
        EXPECT_LE(b.x1, x + advance - 1);
        EXPECT_GT(b.y0, y - 16);
        EXPECT_LT(b.y1, y + 16);
    }
}

}  // namespace
