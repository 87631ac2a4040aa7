// Resident textures in a real window: a picture goes up to OpenGL once and is only bound after
// that, every writer of a slot's pixels makes the next frame show the change, and a new context
// (full screen, a window preset) gets every picture again, so its frames equal those before.
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include "BackendSupport.h"
#include "FakeInput.h"
#include "RenderSupport.h"

class Textures : public testing::Test {
protected:
    void SetUp() override {
        StartBackendOnce();
        FreshFrameState();
    }

    // Renders the list built so far; returns the pictures sent to OpenGL for it.
    static int UploadsOfFrame() {
        int before = TextureUploads;
        RenderAndRead();
        return TextureUploads - before;
    }
};

// Slot 3: a 16 x 16 picture; slot 4: a sheet of two frames, green and yellow.
static void LoadPictures() {
    Picture single(16, 16, Red);
    single.Save("single.png");
    ASys.GetPNG(3, "single.png", 16);
    Picture sheet(64, 32, Green);
    for (unsigned y = 0; y < 32; y++)
        for (unsigned x = 32; x < 64; x++) sheet.Set(x, y, Yellow);
    sheet.Save("sheet.png");
    ASys.GetPNG(4, "sheet.png", 32);
}

TEST_F(Textures, APictureGoesUpOnceAndIsBoundAfterThat) {
    struct Case {
        const char* what;
        std::vector<int> slots;   // a slot, or minus a slot drawn blurred
        int switches;             // batches a frame opens, as many as before resident textures
        int first, again;         // uploads of the first frame after loading, and of the next one
    } cases[] = {
        {"ten commands of one slot", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 1, 1, 0},
        {"alternating slots", {3, 4, 3, 4, 3, 4, 3, 4, 3, 4}, 10, 2, 0},
        {"a slot and its blurred copy", {3, -3, 3, -3}, 4, 2, 0},
    };
    for (auto& c : cases) {
        LoadPictures();
        for (int frame = 0; frame < 2; frame++) {
            for (int s : c.slots) AddImage(s < 0 ? KindImageBlur : KindImage, s < 0 ? -s : s, 0, 0, 0);
            int switches = TextureSwitches;
            int uploads = UploadsOfFrame();
            EXPECT_EQ(uploads, frame == 0 ? c.first : c.again) << c.what << ", frame " << frame;
            EXPECT_EQ(TextureSwitches - switches, c.switches) << c.what;
        }
    }
    // The white block goes up once for good.
    AddRect(0, 0, 10, -10, Red, Red);
    RenderAndRead();
    AddRect(0, 0, 10, -10, Red, Red);
    EXPECT_EQ(UploadsOfFrame(), 0);
}

// Slot 8 holds a 16 x 16 buffer drawn 16 times its size about the centre, blue all over; each
// writer then changes its pixels between two frames, and the second frame shows the change.
TEST_F(Textures, EveryWriterOfASlotShowsInTheNextFrame) {
    Picture file(16, 16, Green);
    file.Save("green16.png");
    LoadPictures();
    const int Slot = 8;
    struct Case {
        const char* what;
        double kind;
        std::function<void()> paint;
        RGBA centre;
    } cases[] = {
        {"fill", KindImage, [] { ASys.Buffer_Fill(Slot, 255, 0, 0, 255); }, Red},
        {"plot", KindImage, [] { ASys.Buffer_Plot(Slot, 8, 8, 0, 255, 0, 255); }, Green},
        {"line", KindImage, [] { ASys.Buffer_Line(Slot, 0, 8, 16, 8, 255, 255, 0, 255); }, Yellow},
        // Frame 1 of the sheet lands 4 pixels up and left, so its yellow covers the centre.
        {"tile", KindImage, [] { ASys.Buffer_Tile(Slot, 4, 0, 0, 1); }, Yellow},
        {"create", KindImage, [] { ASys.Buffer_Create(Slot, 16); }, Black},
        {"load", KindImage, [] { ASys.GetPNG(Slot, "green16.png", 16); }, Green},
        {"fill, drawn blurred", KindImageBlur, [] { ASys.Buffer_Fill(Slot, 255, 0, 0, 255); }, Red},
    };
    for (auto& c : cases) {
        ASys.Buffer_Create(Slot, 16);
        ASys.Buffer_Fill(Slot, 0, 0, 255, 255);
        for (int frame = 0; frame < 2; frame++) {
            if (frame == 1) c.paint();
            double* cmd = AddImage(c.kind, Slot, 0, 0, 0);
            cmd[CmdW] = 400 * 16;
            cmd[CmdH] = -400 * 16;
            int uploads = UploadsOfFrame();
            EXPECT_EQ(uploads, 1) << c.what << ", frame " << frame;
        }
        RGBA got = FramePixel(8, 8);
        EXPECT_TRUE(Same(got, c.centre)) << c.what << ": " << (int)got.r << "," << (int)got.g << ","
                                         << (int)got.b;
    }
}

// Two grabs of different screens: the grabbed screen drawn after the second shows the second.
TEST_F(Textures, EachGrabShowsTheScreenItTook) {
    for (RGBA colour : {Red, Blue}) {
        AddRect(0, 0, 800, -600, colour, colour);
        RenderAndRead();
        ASys.GrabBuffer();
        AddImage(KindImage, GrabSlot, 0, 0, 0);
        RenderAndRead();
        EXPECT_TRUE(Same(FramePixel(0, 0), colour)) << (int)colour.r;
    }
}

// A scene of every picture: a slot, a sheet's frame, a blurred copy and the white block.
static void AddScene() {
    AddImage(KindImage, 3, 0, -100, 0);
    AddImage(KindImage, 4, 1, 0, 0);
    AddImage(KindImageBlur, 4, 0, 100, 0);
    AddRect(0, 100, 200, -20, Blue, Red);
}

// A new window comes with a new context that holds no textures: the first frame in it sends
// every picture again and equals the frame drawn before in a window of the same size.
TEST_F(Textures, AFrameAfterANewContextEqualsTheFrameBefore) {
    LoadPictures();
    std::map<std::pair<int, int>, std::vector<unsigned char>> frames;   // the last frame of each size
    AddScene();
    RenderAndRead();
    frames[{ASys.CanvasWidth, ASys.CanvasHeight}] = Image[ScreenshotSlot];
    struct Case {
        const char* what;
        int key, digit;
    } cases[] = {
        {"full screen", GLFW_KEY_F11, 0},      {"back to the window", GLFW_KEY_F11, 0},
        {"full screen again", GLFW_KEY_F11, 0}, {"and back", GLFW_KEY_F11, 0},
        {"window preset 1", GLFW_KEY_Q, 1},    {"the same preset again", GLFW_KEY_Q, 1},
    };
    int compared = 0;
    for (auto& c : cases) {
        fakeinput::Install();
        fakeinput::State.keys[c.key] = 1;
        if (c.digit) fakeinput::State.keys[GLFW_KEY_0 + c.digit] = 1;
        ASys.PollInputB(0);
        fakeinput::Restore();
        AddScene();
        EXPECT_EQ(UploadsOfFrame(), 4) << c.what;
        auto seen = frames.find({ASys.CanvasWidth, ASys.CanvasHeight});
        if (seen != frames.end()) {
            EXPECT_TRUE(seen->second == Image[ScreenshotSlot]) << c.what;
            compared++;
        }
        frames[{ASys.CanvasWidth, ASys.CanvasHeight}] = Image[ScreenshotSlot];
    }
    EXPECT_EQ(compared, 4) << "the window, full screen, the window and the preset each seen again";
    isFullscreen = 0;
    ASys.SetScreen(800, 600);
}
