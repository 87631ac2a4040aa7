// Resident textures: one OpenGL texture for each image slot, for each slot's blurred copy and for
// the white block. A picture goes up to OpenGL the first time it is drawn in a context and again
// only after its pixels changed (every writer of a slot's pixels bumps its version, images.cpp);
// otherwise drawing it costs a bind. A new context (full screen, a window preset) starts empty.
#include "backend/BackendState.h"

int TextureSwitches = 0;
int TextureUploads = 0;

namespace {

// One texture of the current context and the version of the pixels it holds; name 0 is none.
struct Resident {
    GLuint name;
    unsigned version;
};

Resident SlotTexture[ImageSlots];
Resident BlurTexture[ImageSlots];
Resident WhiteTexture;

// The white block never changes once it is made.
const unsigned WhiteBlockVersion = 1;
const int WhiteBlockSide = 8;

// Binds the resident texture, creating it and sending the pixels first when it holds none yet
// or older ones than the slot's.
void Bind(Resident& r, unsigned version, const unsigned char* pixels, int side) {
    bool fresh = r.name == 0;
    if (fresh) glGenTextures(1, &r.name);
    glBindTexture(GL_TEXTURE_2D, r.name);
    if (!fresh && r.version == version) return;
    glTexImage2D(GL_TEXTURE_2D, 0, 4, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    r.version = version;
    TextureUploads++;
}

}  // namespace

void BindPicture(int tex) {
    if (tex == TexWhiteBlock) {
        Bind(WhiteTexture, WhiteBlockVersion, WhiteBlock.data(), WhiteBlockSide);
        return;
    }
    bool blur = tex >= TexBlurOffset;
    int n = blur ? tex - TexBlurOffset : tex;
    if (n < 0 || n >= ImageSlots) return;
    Resident& r = blur ? BlurTexture[n] : SlotTexture[n];
    Bind(r, PixelVersion[n], (blur ? ImageBlur[n] : Image[n]).data(), iSize[n]);
}

void ForgetTextures() {
    for (int n = 0; n < ImageSlots; n++) {
        SlotTexture[n] = {0, 0};
        BlurTexture[n] = {0, 0};
    }
    WhiteTexture = {0, 0};
}
