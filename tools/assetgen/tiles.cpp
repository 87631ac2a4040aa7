// The cave tiles "tiles-32": a block of 12 frames for each world (dungeon stone, garden earth,
// sky clouds). In a block: 0 hazard, 1 and 2 start pad top and body, 3 and 4 exit pad top and
// body, 5 and 6 the two halves of a switch, 7..9 spare wall pieces, 10 the pivot of a hazard
// chain, 11 the friend. Drawn as 16 x 16 pixel art and doubled, as the game shows them at half
// size; pad tiles repeat seamlessly side by side and top to bottom.
#include <cmath>

#include "AssetGen.h"

namespace {

const Rgba kInk = Hex(0x221a2e);

Canvas Px() {
    Canvas c(16, 16);
    c.hard = true;
    return c;
}

// Bricks of 8 x 4 pixels in running bond over rows y0..y1-1: a dark mortar line under and at
// the right of each brick, a light top and left edge, each brick a little lighter or darker.
void Bricks(Canvas& c, int y0, int y1, Rgba base, Rgba mortar, int seed) {
    for (int y = y0; y < y1; y++) {
        for (int x = 0; x < 16; x++) {
            int row = y / 4, yy = y % 4, xx = (x + (row % 2) * 4) % 8, brick = (x + (row % 2) * 4) / 8;
            Rgba p;
            if (yy == 3 || xx == 7) p = mortar;
            else {
                p = Tone(base, (Hash01(brick, row, seed) - 0.5f) * 0.16f);
                if (yy == 0 || xx == 0) p = Tone(p, 0.22f);
                else if (Hash01(x, y, seed + 1) > 0.86f) p = Tone(p, -0.12f);
            }
            c.Put(x, y, p);
        }
    }
}

// Soil or cloud stuff: a base colour with scattered lighter and darker specks.
void Speckle(Canvas& c, int y0, int y1, Rgba base, float light, float dark, int seed) {
    for (int y = y0; y < y1; y++)
        for (int x = 0; x < 16; x++) {
            float h = Hash01(x, y, seed);
            c.Put(x, y, h > 0.9f ? Tone(base, light) : h < 0.1f ? Tone(base, -dark) : base);
        }
}

// The two halves of a switch: a wide button on a base, drawn once across 32 pixels.
struct SwitchStyle {
    Rgba base, baseDark, cap, capLight;
    bool spots;  // white spots on the cap (the garden's mushroom)
};

void SwitchPair(Canvas& left, Canvas& right, const SwitchStyle& s) {
    Canvas c(32, 16);
    c.hard = true;
    c.RoundRect(3, 10, 29, 15, 1.5f, s.base);
    c.Rect(3, 13, 29, 15, s.baseDark);
    c.FillFn(4, 3, 28, 11, [](float x, float y) { return y < 11 && (x - 16) * (x - 16) / 144 + (y - 11) * (y - 11) / 49 <= 1; },
             [=](float x, float y) {
                 if ((x - 11) * (x - 11) / 16 + (y - 6.5f) * (y - 6.5f) / 2.5f <= 1) return s.capLight;
                 if (s.spots && ((x - 19) * (x - 19) + (y - 7) * (y - 7) < 3 || (x - 25) * (x - 25) + (y - 9.5f) * (y - 9.5f) < 1.5f ||
                                 (x - 7.5f) * (x - 7.5f) + (y - 9) * (y - 9) < 1.5f))
                     return Hex(0xfff8f0);
                 return y > 9.5f ? Tone(s.cap, -0.2f) : s.cap;
             });
    c.Outline(kInk, 1.0f);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) left.Put(x, y, c.Get(x, y)), right.Put(x, y, c.Get(x + 16, y));
}

// ---- Dungeon: grey-violet stone, moss on the start pad, gold on the exit ----

Canvas DungeonHazard() {
    Canvas c = Px();
    for (int k = 0; k < 8; k++) {
        float a = k * 45 * 3.14159265f / 180, s = std::sin(a), co = std::cos(a);
        float r0 = 3.5f, r1 = k % 2 ? 7.0f : 7.6f, wb = 2.0f;
        Pt tri[3] = {{8 + s * r1, 8 - co * r1}, {8 + s * r0 + co * wb, 8 - co * r0 + s * wb}, {8 + s * r0 - co * wb, 8 - co * r0 - s * wb}};
        c.Poly(tri, 3, k < 4 ? Hex(0xdcdce8) : Hex(0xa8a8bc));
    }
    c.Circle(8, 8, 4.6f, Hex(0x4a3a5e));
    c.Circle(8, 8, 2.6f, Hex(0xff3448));
    c.Rect(7, 6, 8, 7, Hex(0xffb0b8));
    c.Outline(kInk, 1.0f);
    return c;
}

Canvas DungeonPad(int kind) {
    Canvas c = Px();
    Rgba stone = Hex(0x7c7898), mortar = Hex(0x3a3450);
    if (kind == 3 || kind == 4) stone = Hex(0xe8b030), mortar = Hex(0x8a5a1a);
    Bricks(c, 0, 16, stone, mortar, 11 + kind);
    if (kind == 1) {
        // Moss along the top of the start pad, hanging down a little here and there.
        c.Rect(0, 0, 16, 1, kInk);
        for (int x = 0; x < 16; x++) {
            int drop = 2 + (Hash01(x, 0, 5) > 0.6f) + (Hash01(x, 1, 5) > 0.8f);
            for (int y = 1; y <= drop; y++) c.Put(x, y, y == 1 ? Hex(0x9ae86a) : Hex(0x4cb04a));
        }
    }
    if (kind == 3) {
        c.Rect(0, 0, 16, 1, kInk);
        c.Rect(0, 1, 16, 2, Hex(0xfff4b0));
        c.Rect(7, 5, 9, 9, Hex(0xfffbe0)), c.Rect(6, 6, 10, 8, Hex(0xfffbe0));
    }
    return c;
}

Canvas DungeonSpare(int k) {
    Canvas c = Px();
    Bricks(c, 0, 16, Hex(0x7c7898), Hex(0x3a3450), 30 + k);
    if (k == 0) c.Line(3, 1, 9, 9, 1, Hex(0x3a3450)), c.Line(9, 9, 7, 15, 1, Hex(0x3a3450));
    if (k == 1)
        for (int x = 0; x < 16; x++)
            if (Hash01(x, 9, 2) > 0.4f) c.Rect(x, 0, x + 1, 1 + 3 * Hash01(x, 3, 2), Hex(0x4cb04a));
    if (k == 2) {
        c.Rect(3, 3, 13, 13, Hex(0x1c1828));
        for (int i = 0; i < 3; i++) c.Rect(5 + 3 * i, 3, 6 + 3 * i, 13, Hex(0x8a86a0));
    }
    return c;
}

Canvas DungeonPivot() {
    Canvas c = Px();
    c.Circle(8, 8, 6.0f, Hex(0x5a5470));
    c.Ring(8, 8, 3.2f, 5.0f, Hex(0xc8c8dc));
    c.Circle(8, 8, 2.0f, Hex(0xff7a30));
    c.Rect(6, 5, 7, 6, Hex(0xffffff));
    c.Outline(kInk, 1.0f);
    return c;
}

// ---- Garden: grass over brown earth, honeycomb exit, mushroom switch ----

Canvas GardenHazard() {
    Canvas c = Px();
    c.Star(8, 8, 9, 4.0f, 7.6f, 10, Hex(0xf2e8b8));
    c.Circle(8, 8.5f, 5.4f, Hex(0x2a6a2e));
    c.Circle(6.5f, 7, 2.6f, Hex(0x4aa84a)), c.Circle(10, 9.5f, 2.2f, Hex(0x3a8a3c));
    c.Rect(9, 5, 11, 7, Hex(0xe8303a)), c.Rect(5, 10, 7, 12, Hex(0xe8303a));
    c.Rect(9, 5, 10, 6, Hex(0xffb0b0));
    c.Outline(kInk, 1.0f);
    return c;
}

void Earth(Canvas& c, int y0, int seed) {
    Speckle(c, y0, 16, Hex(0x8a5a34), 0.18f, 0.25f, seed);
    // A pebble and a root: the same in every tile of its kind, so the rows repeat cleanly.
    c.Circle(11.5f, 10.5f + (y0 > 0), 1.6f, Hex(0xb09a80));
    c.Rect(11, 10, 12, 11, Hex(0xe0d4c0));
    c.Line(2, y0 + 2, 5, 14, 1, Hex(0x5e3a1e));
}

Canvas GardenPad(int kind) {
    Canvas c = Px();
    if (kind == 1) {
        Earth(c, 0, 41);
        c.Rect(0, 0, 16, 1, kInk);
        for (int x = 0; x < 16; x++) {
            int depth = 4 + (Hash01(x, 0, 8) > 0.55f);
            for (int y = 1; y <= depth; y++) c.Put(x, y, y == 1 ? Hex(0xa8f070) : y < 3 ? Hex(0x62c84a) : Hex(0x3a9a3a));
        }
    } else if (kind == 2) {
        Earth(c, 0, 42);
    } else {
        // Honeycomb: hexagon cells of amber wax with a golden top on the exit pad.
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                int row = y / 4, xx = (x + (row % 2) * 4) % 8, yy = y % 4;
                bool wall = yy == 0 ? (xx < 2 || xx > 5) : (xx == 0 || xx == 7);
                Rgba p = wall ? Hex(0x9a5a14) : (yy == 1 && xx > 1 && xx < 6 ? Hex(0xffd870) : Hex(0xf0a428));
                c.Put(x, y, kind == 4 ? Tone(p, -0.12f) : p);
            }
        if (kind == 3) c.Rect(0, 0, 16, 1, kInk), c.Rect(0, 1, 16, 2, Hex(0xfff2a0));
    }
    return c;
}

Canvas GardenSpare(int k) {
    Canvas c = Px();
    Earth(c, 0, 50 + k);
    if (k == 0) c.Circle(5, 6, 2.2f, Hex(0xb09a80)), c.Rect(4, 5, 5, 6, Hex(0xe0d4c0));
    if (k == 1) c.Line(8, 0, 12, 15, 1, Hex(0x5e3a1e)), c.Line(10, 7, 14, 9, 1, Hex(0x5e3a1e));
    if (k == 2) c.Rect(6, 4, 10, 6, Hex(0xff8aa0)), c.Rect(7, 3, 9, 7, Hex(0xff8aa0)), c.Rect(7, 4, 9, 6, Hex(0xffe040));
    return c;
}

Canvas GardenPivot() {
    Canvas c = Px();
    c.Circle(8, 8, 6.2f, Hex(0xb07a40));
    c.Ring(8, 8, 3.6f, 4.6f, Hex(0x7a4a22));
    c.Ring(8, 8, 1.4f, 2.3f, Hex(0x7a4a22));
    c.Rect(4, 4, 6, 5, Hex(0xe8c090));
    c.Outline(kInk, 1.0f);
    return c;
}

// ---- Sky: white clouds, golden exit cloud, storm clouds with lightning ----

Canvas SkyHazard() {
    Canvas c = Px();
    Pt bolt[6] = {{8.5f, 8}, {11.5f, 8}, {8.8f, 12}, {10.8f, 12}, {6.0f, 15.8f}, {7.4f, 11.2f}};
    c.Poly(bolt, 6, Hex(0xffe23a));
    c.Circle(5, 8, 3.4f, Hex(0x5c5878)), c.Circle(9, 5.6f, 4.0f, Hex(0x6a6688)), c.Circle(12, 8.4f, 3.0f, Hex(0x5c5878));
    c.Rect(3, 8, 14, 11, Hex(0x4c4868));
    c.Circle(8, 4.6f, 1.6f, Hex(0x9a96b8));
    c.Rect(6, 8, 8, 10, Hex(0xfff6a0)), c.Rect(10, 8, 12, 10, Hex(0xfff6a0));
    c.Rect(7, 9, 8, 10, Hex(0x201830)), c.Rect(11, 9, 12, 10, Hex(0x201830));
    c.Outline(kInk, 1.0f);
    return c;
}

Canvas SkyPad(int kind) {
    Canvas c = Px();
    bool gold = kind == 3 || kind == 4;
    Rgba body = gold ? Hex(0xffe48a) : Hex(0xe4eeff), shade = gold ? Hex(0xf0c050) : Hex(0xc4d6f4);
    Rgba light = gold ? Hex(0xfff6c8) : Hex(0xffffff);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            // Blobby puffs of three tones; the noise repeats at the tile edges so clouds join.
            float n = Noise(x, y, 8, 2, 61) * 0.7f + Noise(x, y, 4, 4, 62) * 0.3f;
            c.Put(x, y, n > 0.64f ? light : n < 0.4f ? shade : body);
        }
    if (kind == 1 || kind == 3) {
        // A bumpy top edge: two puffs per tile.
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < 16; x++) c.Put(x, y, {});
        for (int i = 0; i < 2; i++) c.Circle(4 + 8 * i, 6, 4.2f, body);
        for (int i = 0; i < 2; i++) c.Rect(2 + 8 * i, 3, 5 + 8 * i, 4, light), c.Rect(1 + 8 * i, 4, 3 + 8 * i, 5, light);
        Canvas top = c;
        c.Outline(kInk, 1.0f);
        // The outline belongs on the top only: the sides continue into the next tile.
        for (int y = 5; y < 16; y++)
            for (int x = 0; x < 16; x++) c.Put(x, y, top.Get(x, y));
        if (gold) c.Rect(7, 8, 9, 12, Hex(0xfffbe8)), c.Rect(6, 9, 10, 11, Hex(0xfffbe8));
    }
    return c;
}

Canvas SkySpare(int k) {
    Canvas c = SkyPad(2);
    if (k == 1) c.Circle(8, 8, 3, Hex(0xffffff));
    if (k == 2) c.Rect(7, 4, 9, 12, Hex(0xfff6c0)), c.Rect(4, 7, 12, 9, Hex(0xfff6c0));
    return c;
}

Canvas SkyPivot() {
    Canvas c = Px();
    c.Star(8, 8, 8, 4.5f, 7.5f, 0, Hex(0xffb830));
    c.Circle(8, 8, 4.6f, Hex(0xffe040));
    c.Circle(7, 7, 2.0f, Hex(0xfffbd0));
    c.Outline(kInk, 1.0f);
    return c;
}

}  // namespace

Canvas MakeTiles() {
    Canvas sheet = MakeSheet(12, 3, 32);
    Canvas frames[36];
    frames[0] = DungeonHazard(), frames[12] = GardenHazard(), frames[24] = SkyHazard();
    for (int k = 1; k <= 4; k++) frames[k] = DungeonPad(k), frames[12 + k] = GardenPad(k), frames[24 + k] = SkyPad(k);
    const SwitchStyle styles[3] = {
        {Hex(0x9a98b0), Hex(0x5a5870), Hex(0xe83444), Hex(0xff9aa4), false},
        {Hex(0xf4e4c0), Hex(0xc8a878), Hex(0xe8383a), Hex(0xff9a98), true},
        {Hex(0xd8e0f0), Hex(0x98a4c4), Hex(0xf04aa0), Hex(0xffa8d8), false},
    };
    for (int w = 0; w < 3; w++) {
        frames[12 * w + 5] = Px(), frames[12 * w + 6] = Px();
        SwitchPair(frames[12 * w + 5], frames[12 * w + 6], styles[w]);
        frames[12 * w + 11] = FriendChick(w);
    }
    for (int k = 0; k < 3; k++) frames[7 + k] = DungeonSpare(k), frames[19 + k] = GardenSpare(k), frames[31 + k] = SkySpare(k);
    frames[10] = DungeonPivot(), frames[22] = GardenPivot(), frames[34] = SkyPivot();
    for (int f = 0; f < 36; f++) PutFrame(sheet, f, 32, frames[f].Scaled(2));
    return sheet;
}
