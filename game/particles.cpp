// The particle pool: sparks, dust, feathers and rising score numbers in a fixed array of records.
// A new particle takes the first free record; DoParticles moves, draws and retires them all once
// per update on every screen, after everything else, at the same pace whatever the time scale.
#include "game/MyGame.h"

constexpr int FramesPerRow = 12;        // frames to a row of the particle sheet
constexpr float FullLife = 1.5f;        // life of a new particle, also its alpha (held to 1)
constexpr float SpriteFade = 0.02f;     // a sprite lives 76 updates
constexpr float PopupFade = 0.05f;      // a score number 31
constexpr float FallPull = 0.25f;       // downward pull on falling and bouncing particles
constexpr float PopupLift = 0.05f;      // a score number rises faster and faster
constexpr int SpriteTypesBelow = 90;    // types under this are drawn from the particle sheet

// The first free record, or null when all are live.
float* MyGame::FreeParticle() {
    for (int i = 0; i < ParticleCount; i++) {
        float* p = &Particles[i * ParticleSize];
        if (p[PartType] == ParticleFree) return p;
    }
    return nullptr;
}

// A sprite particle of the given frame row, sent off at `angle` degrees (0 up, 90 right).
// A full pool takes nothing and draws no random numbers.
void MyGame::ThrowParticle(float x, float y, float hue, int row, int type, float angle, float speed) {
    row %= FramesPerRow;
    if (row < 0) row += FramesPerRow;
    float* p = FreeParticle();
    if (!p) return;
    p[PartType] = (float)type;
    p[PartX] = x;
    p[PartY] = y;
    p[PartSpeedX] = Sin(angle) * speed;
    p[PartSpeedY] = 0 - Cos(angle) * speed;
    p[PartAngle] = Rnd(0, 360);
    p[PartSpin] = Rnd(-2, 2);
    if (type == ParticleBounce) p[PartFloor] = y + Rnd(12, 20);
    p[PartLife] = FullLife;
    p[PartHue] = hue;
    p[PartFrame] = (float)(row * FramesPerRow + Rand(0, FramesPerRow - 1));
}

void MyGame::DoParticles() {
    ResetDraw();
    SetSize(0.5f);
    for (int i = 0; i < ParticleCount; i++) {
        float* p = &Particles[i * ParticleSize];
        int type = (int)p[PartType];
        if (type <= 0) continue;
        p[PartX] += p[PartSpeedX];
        p[PartY] += p[PartSpeedY];
        if (type != ParticleBounce) p[PartAngle] = Mod(p[PartAngle] + p[PartSpin], 360);
        float fade = SpriteFade;
        if (type == ParticleFall) p[PartSpeedY] += FallPull;
        if (type == ParticleBounce) {
            // It rolls with its motion and hops up again whenever it is below its floor.
            p[PartAngle] = Mod(p[PartAngle] + p[PartSpeedX], 360);
            p[PartSpeedY] += FallPull;
            if (p[PartY] > p[PartFloor]) p[PartSpeedY] = -Rnd(2, 5);
        }
        InkRot(p[PartHue]);
        Alpha(p[PartLife]);
        SetRot(p[PartAngle]);
        if (type < SpriteTypesBelow) DrawImg(ImgParticles, p[PartX], p[PartY], (int)p[PartFrame]);
        if (type == ParticlePopup) {
            p[PartSpeedY] -= PopupLift;
            Text(p[PartX], p[PartY], fstr("%i", (int)p[PartFrame]), 1);
            fade = PopupFade;
        }
        p[PartLife] -= fade;
        if (p[PartLife] < 0) p[PartType] = ParticleFree;
    }
}
