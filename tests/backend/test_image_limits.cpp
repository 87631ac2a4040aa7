// How large a picture an image slot takes: sprite sheets whose texture passes 4096 pixels load
// and draw as long as the driver holds the texture and the memory stays sane; beyond either the
// load is refused and logged. Files that claim huge pictures, or a side longer than any texture,
// are refused from their header, before anything is decoded, and a small file that unpacks to far
// more than its picture stops early. The backend is started alone, without the core or the game.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include "RenderSupport.h"
#include "BackendSupport.h"


class ImageLimits : public testing::Test {
protected:
    static void SetUpTestSuite() { StartBackendOnce(); }
    void SetUp() override { ASys.ViewWidth = 800; }
};

// A sheet of `columns` 32-pixel frames in one row; frame f painted (f % 200, 100, 200).
static void SaveSheet(const char* path, int columns) {
    Picture p(columns * 32, 32, {0, 0, 0, 255});
    for (int f = 0; f < columns; f++)
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) p.Set(f * 32 + x, y, {(unsigned char)(f % 200), 100, 200, 255});
    p.Save(path);
}

TEST_F(ImageLimits, TheDriversLargestTextureIsAskedAtStartUp) {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    ASSERT_GT(side, 0);
    EXPECT_EQ(DriverTextureSide, side);
    EXPECT_EQ(LargestTextureSide(), side < 8192 ? side : 8192);
}

TEST_F(ImageLimits, SheetsPastFourThousandPixelsLoadAndDraw) {
    // 125 frames of 40-pixel cells: a texture 5000 pixels wide, kept as it is.
    SaveSheet("wide.png", 125);
    ASys.GetPNG(7, "wide.png", 32);
    ASSERT_EQ(ASys.iFrames[7], 125);
    EXPECT_EQ(iSize[7], 5000);
    EXPECT_EQ(iFramesW[7], 125);

    SetClear(0, 0, 0);
    AddImage(KindImage, 7, 124, 0, 0);
    RenderAndRead(0, "wide_frame.png");
    EXPECT_TRUE(Same(FramePixel(0, 0), {124, 100, 200, 255}));
}

TEST_F(ImageLimits, SheetsTheDriverOrMemoryCannotHoldAreRefused) {
    SaveSheet("side2048.png", 40);   // 40 cells of 40 pixels: a 2048 texture
    SaveSheet("side8200.png", 205);  // 8200 pixels: past the 256 MB of an 8192 square
    struct Case {
        const char* path;
        int driver;   // the driver's largest side for this case
        int frames;   // -1: refused
    } cases[] = {
        {"side2048.png", 0, 40},
        {"side2048.png", 1024, -1},
        {"side2048.png", 2048, 40},
        {"side8200.png", 16384, -1},
    };
    int driver = DriverTextureSide;
    for (auto& c : cases) {
        DriverTextureSide = c.driver;
        testing::internal::CaptureStdout();
        ASys.GetPNG(8, c.path, 32);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ASys.iFrames[8], c.frames) << c.path << " on " << c.driver;
        if (c.frames < 0) {
            EXPECT_NE(out.find("> OMGERRORZ"), std::string::npos) << out;
        }
    }
    DriverTextureSide = driver;
}

// ---- Files that claim more than they hold ----

static std::string Be32(uint32_t v) {
    return {(char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v};
}

static std::string PngChunk(const char* type, const std::string& data) {
    std::string c = Be32((uint32_t)data.size()) + type + data;
    uint32_t crc = lodepng_crc32((const unsigned char*)c.data() + 4, c.size() - 4);
    return c + Be32(crc);
}

// A PNG whose header claims w x h RGBA pixels, with the given compressed picture data.
static void SaveClaim(const char* path, uint32_t w, uint32_t h, const std::string& idat) {
    std::string rgba8 = std::string("\x08\x06\0\0\0", 5);   // 8 bits, RGBA, no interlacing
    std::string png = "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", Be32(w) + Be32(h) + rgba8) +
                      PngChunk("IDAT", idat) + PngChunk("IEND", "");
    FILE* f = fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    fwrite(png.data(), 1, png.size(), f);
    fclose(f);
}

// A whole zlib stream that unpacks to exactly `bytes` zero bytes from about 1/160 of that: one
// literal zero, copies of 258 bytes from one byte back, the last few as literals, in deflate's
// fixed codes. Its checksum is right, so only the size of what it unpacks can stop it.
static std::string ZeroFlood(size_t bytes) {
    std::string out = "\x78\x01";   // deflate, no preset dictionary
    unsigned acc = 0;
    int used = 0;
    auto put = [&](unsigned v, int count) {   // deflate packs bits from the least significant
        for (int i = 0; i < count; i++) {
            acc |= ((v >> i) & 1u) << used;
            if (++used == 8) {
                out += (char)acc;
                acc = 0;
                used = 0;
            }
        }
    };
    auto code = [&](unsigned c, int len) {   // while its codes go most significant bit first
        for (int i = len - 1; i >= 0; i--) put((c >> i) & 1u, 1);
    };
    put(1, 1);          // the last block
    put(1, 2);          // fixed codes
    code(0x30, 8);      // literal 0
    size_t n = 1;
    for (; n + 258 <= bytes; n += 258) {
        code(0xC5, 8);  // length 258
        code(0, 5);     // distance 1
    }
    for (; n < bytes; n++) code(0x30, 8);
    code(0, 7);         // end of block
    if (used) out += (char)acc;
    // Adler-32 of zeros: the byte sum stays 1, the sum of sums grows by 1 a byte.
    return out + Be32((uint32_t)(bytes % 65521) << 16 | 1u);
}

static long PeakMegabytes() {
    rusage r;
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024;
}

TEST_F(ImageLimits, ClaimsTooLargeAreRefusedFromTheHeader) {
    SaveClaim("huge.png", 20000, 20000, "x");
    SaveClaim("tall.png", 1024, 400000, "x");
    SaveClaim("sheet.png", 6560, 32, "x");   // 205 frames of 32: an 8200-pixel texture
    SaveClaim("strip.png", 64, 1048576, "x");   // one 64-pixel frame on a million rows
    struct Case {
        const char* path;
        unsigned s;
        const char* reason;
    } cases[] = {
        {"huge.png", 32, "a picture of 20000 x 20000 pixels is larger than any texture"},
        {"tall.png", 1024, "a picture of 1024 x 400000 pixels is larger than any texture"},
        {"sheet.png", 32, "its frames need a texture of 8200 pixels"},
        {"strip.png", 64, "a picture of 64 x 1048576 pixels is larger than any texture"},
    };
    for (auto& c : cases) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ASys.GetPNG(9, c.path, c.s);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ASys.iFrames[9], -1) << c.path;
        EXPECT_NE(out.find("> OMGERRORZ\n"), std::string::npos) << out;
        EXPECT_EQ(err.rfind(std::string("Could not load ") + c.path + ": " + c.reason, 0), 0u) << err;
    }
}

// Row bytes of an RGBA picture w pixels wide as the decoder unpacks them: a filter byte first.
static size_t RowBytes(uint32_t w) { return 1 + (size_t)w * 4; }

TEST_F(ImageLimits, PicturesThatWouldCostHundredsOfMegabytesStopEarly) {
    SaveClaim("flood.png", 4, 4, ZeroFlood(256u << 20));   // 68 bytes of picture, 256 MB of data
    // A whole, good picture of 64 x 1048576 pixels: 256 MB decoded, to give one 64-pixel frame.
    SaveClaim("strip_whole.png", 64, 1048576, ZeroFlood(RowBytes(64) * 1048576));
    struct Case {
        const char* path;
        unsigned s;
    } cases[] = {{"flood.png", 4}, {"strip_whole.png", 64}};
    for (auto& c : cases) {
        long before = PeakMegabytes();
        testing::internal::CaptureStderr();
        ASys.GetPNG(9, c.path, c.s);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ASys.iFrames[9], -1) << c.path;
        EXPECT_LT(PeakMegabytes() - before, 64) << err;
        EXPECT_EQ(err.rfind(std::string("Could not load ") + c.path + ": ", 0), 0u) << err;
    }
}

TEST_F(ImageLimits, PicturesTallerOrWiderThanTheLargestTextureAreRefused) {
    // With 2048 pixels the largest side: the picture's own sides may reach it, not pass it, even
    // where the single image's square or the sheet's texture would fit.
    struct Case {
        const char* path;
        uint32_t w, h;
        unsigned s;
        const char* refusal;   // the line on standard error; null: it loads, one frame
    } cases[] = {
        {"side_tall_ok.png", 64, 2048, 64, nullptr},
        {"side_tall.png", 64, 2049, 64,
         "Could not load side_tall.png: a picture of 64 x 2049 pixels is larger than any texture\n"},
        {"side_wide_ok.png", 2048, 1500, 1500, nullptr},
        {"side_wide.png", 2049, 1500, 1500,   // one 1500 frame: a 2048 texture would do
         "Could not load side_wide.png: a picture of 2049 x 1500 pixels is larger than any texture\n"},
    };
    int driver = DriverTextureSide;
    DriverTextureSide = 2048;
    for (auto& c : cases) {
        SaveClaim(c.path, c.w, c.h, ZeroFlood(RowBytes(c.w) * c.h));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ASys.GetPNG(9, c.path, c.s);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ASys.iFrames[9], c.refusal ? -1 : 1) << c.path << out << err;
        EXPECT_EQ(err, c.refusal ? c.refusal : "");
    }
    DriverTextureSide = driver;
}
