// Image calls of the core: the asset path of a picture, loading it into an image slot, the
// software image buffers painted in the current colour, the screen grab and the screenshot.
// The backend does the work and checks the slot numbers; paths are built in the text ring.
#include "core/VELKCore.h"
#include "core/CoreState.h"

// A name carries its extension only in these three spellings; any other ends in ".png" added.
static bool HasPngExtension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    return tail == ".png" || tail == ".Png" || tail == ".PNG";
}

void VELKCore::LoadImg(int slot, std::string name, int size) { LoadPicture(*this, "Load Image", slot, name, size); }

// The steps of every picture load; the font's differs only in its log label.
void LoadPicture(VELKCore& core, const char* label, int slot, std::string name, int size) {
    for (char& c : name)
        if (c == '\\') c = '/';
    core.Debuglog(core.fstr("%s : %s ", label, name.c_str()));
    const char* format = HasPngExtension(name) ? "%s/Data/%i/%s" : "%s/Data/%i/%s.png";
    const char* path = core.fstr(format, core.home, core.GameNum, name.c_str());
    // A negative size is no frame size at all: the loader refuses 0.
    ForgetMissingImage(slot);
    ASys.GetPNG(slot, path, size > 0 ? (unsigned)size : 0u);
}

void VELKCore::TakeScreenshot() { ASys.Screenshot(); }

// ---- Software image buffers ----

void VELKCore::CreateBuffer(int n, int size) {
    ForgetMissingImage(n);
    ASys.Buffer_Create(n, size);
}

void VELKCore::BufferCLS(int n) { ASys.Buffer_Fill(n, 0, 0, 0, 0); }

void VELKCore::BufferFill(int n, int r, int g, int b, int a) { ASys.Buffer_Fill(n, r, g, b, a); }

void VELKCore::BufferLine(int n, float x1, float y1, float x2, float y2) {
    const float* set = ASys.DrawSet;
    ASys.Buffer_Line(n, x1, y1, x2, y2, set[DsRedA], set[DsGreenA], set[DsBlueA], set[DsAlphaA]);
}

void VELKCore::BufferPlot(int n, float x, float y) {
    const float* set = ASys.DrawSet;
    ASys.Buffer_Plot(n, x, y, set[DsRedA], set[DsGreenA], set[DsBlueA], set[DsAlphaA]);
}

void VELKCore::BufferTile(int dst, int src, float x, float y, int frame) {
    ASys.Buffer_Tile(dst, src, x, y, frame);
}

void VELKCore::CopyBuffer() {
    ForgetMissingImage(GrabSlot);
    ASys.GrabBuffer();
}
