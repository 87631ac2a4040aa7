// The player's sheet "plr-32" (standing, four flap phases, running), the friend chick of each
// world, and the chain pieces "obj-32" (fire orbs, spiky burrs, electric stars). Sprites the
// game draws at half size are drawn as 16 x 16 pixel art and doubled, so that every pixel
// survives the game's nearest-neighbour halving.
#include <cmath>

#include "AssetGen.h"

namespace {

const Rgba kInk = Hex(0x2a1830);

// ---- The player ----

// Wing poses: centre, radii and tilt of the front wing per frame; frame 0 folds it on the back.
struct WingPose {
    float cx, cy, rx, ry, deg;
};
const WingPose kWings[6] = {
    {5.5f, 9.0f, 3.2f, 1.8f, 15},    // standing: folded
    {5.0f, 11.8f, 3.4f, 1.7f, -50},  // 1: the stroke has just pushed down
    {4.0f, 8.5f, 3.6f, 1.6f, 0},     // 2: coming back up
    {4.8f, 4.2f, 3.6f, 1.7f, 60},    // 3: raised
    {3.6f, 5.6f, 3.8f, 1.9f, 35},    // 4: spread, gliding
    {5.5f, 9.0f, 3.2f, 1.8f, 15},    // 5: running, folded
};


// ---- Chain pieces ----

// World 0: a fire orb; its flame licks are turned per frame so that neighbouring pieces differ.
Canvas FireOrb(int i) {
    Canvas c(32, 32);
    float turn = i * 30.0f;
    Rgba outer = Mix(Hex(0xff4a1a), Hex(0xff8a1a), (i % 3) / 2.0f);
    c.Circle(16, 16, 13.5f, Fade(outer, 0.35f));
    c.Star(16, 16, 7, 8.5f, 13.0f, turn, outer);
    c.Star(16, 16, 7, 6.5f, 10.0f, turn + 25, Hex(0xffa020));
    c.Circle(16, 16, 7.0f, Hex(0xffd040));
    c.Circle(14.5f, 14.5f, 3.8f, Hex(0xfff6c0));
    return c;
}

// World 1: a spiky seed burr, green to brown across the frames.
Canvas Burr(int i) {
    Canvas c(32, 32);
    float turn = i * 17.0f;
    Rgba body = Mix(Hex(0x5cb83a), Hex(0xa07a2a), (i % 4) / 3.0f);
    c.Star(16, 16, 10, 8.0f, 14.5f, turn, Hex(0xf4e8b0));
    c.Circle(16, 16, 10.5f, Tone(body, -0.45f));
    c.Circle(16, 16, 9.0f, body);
    c.Circle(13.0f, 12.5f, 3.5f, Tone(body, 0.4f));
    c.Circle(12.0f, 11.5f, 1.5f, Hex(0xffffff, 0.8f));
    return c;
}

// World 2: an electric star with a blue glow.
Canvas SparkStar(int i) {
    Canvas c(32, 32);
    float turn = i * 24.0f;
    int points = 4 + i % 3;
    c.Circle(16, 16, 14.0f, Hex(0x6ac8ff, 0.35f));
    c.Star(16, 16, points, 5.0f, 14.5f, turn, Hex(0x2a6ad8));
    c.Star(16, 16, points, 3.8f, 12.5f, turn, Hex(0xfff27a));
    c.Circle(16, 16, 4.0f, Hex(0xffffff));
    return c;
}

}  // namespace

Canvas PlayerPixels(int f) {
    Canvas c(16, 16);
    c.hard = true;
    const Rgba leg = Hex(0xf0782a);
    // Legs first, so the body covers their tops.
    if (f == 0) {
        c.Rect(5, 12, 6, 15, leg), c.Rect(9, 12, 10, 15, leg);
        c.Rect(6, 14, 7, 15, leg), c.Rect(10, 14, 11, 15, leg);
    } else if (f == 5) {
        c.Line(6, 12, 3.6f, 14.6f, 1.1f, leg), c.Line(9, 12, 11.6f, 14.4f, 1.1f, leg);
    } else {
        c.Rect(6, 12, 7, 14, leg), c.Rect(8, 12, 9, 14, leg);
    }
    // Antennae with round tips: the bumblebee half of the bird.
    const Rgba dark = Hex(0x3a2418);
    c.Line(9.5f, 4.5f, 8.2f, 2.0f, 1.0f, dark), c.Line(11.5f, 5.0f, 12.6f, 2.4f, 1.0f, dark);
    c.Rect(7, 1, 9, 2, dark), c.Rect(12, 1, 14, 2, dark);
    // The round body, lit from the top left: a dark rear, a yellow band, a dark band and the
    // yellow head, like a bumblebee.
    const float bx = 7.5f, by = 8.6f, br = 5.3f;
    c.FillFn(1, 3, 14, 15, [=](float x, float y) { return (x - bx) * (x - bx) + (y - by) * (y - by) <= br * br; },
             [=](float x, float y) {
                 bool band = x < 3.6f || (x > 5.0f && x < 6.9f);
                 if (band) return y > 11.6f ? Hex(0x2c1a12) : (y < 5.6f ? Hex(0x6a4430) : Hex(0x4a2c1c));
                 if (y > 11.6f || x + (y - by) > 11.6f) return Hex(0xeea12a);
                 if ((x - 4.4f) * (x - 4.4f) + (y - 5.9f) * (y - 5.9f) < 1.2f ||
                     (x - 8.3f) * (x - 8.3f) + (y - 5.3f) * (y - 5.3f) < 1.4f)
                     return Hex(0xfff4b0);
                 return Hex(0xffd03a);
             });
    // A small tail stinger at the back.
    Pt tail[3] = {{0.6f, 9.6f}, {2.6f, 8.2f}, {2.6f, 10.8f}};
    c.Poly(tail, 3, Hex(0x4a2c1c));
    // Eye, cheek and beak.
    c.Rect(10, 6, 12, 8, Hex(0xffffff));
    c.Rect(11, 6, 12, 8, Hex(0x180c20));
    c.Rect(10, 6, 11, 7, Hex(0xffffff));
    c.Rect(9, 9, 11, 10, Hex(0xff8a9a));
    Pt beak[3] = {{12.6f, 8.0f}, {15.6f, 9.4f}, {12.6f, 10.8f}};
    c.Poly(beak, 3, Hex(0xff8a1c));
    c.Rect(13, 9, 14, 10, Hex(0xd0581a));
    // The front wing, glassy like a bee's.
    const WingPose& w = kWings[f];
    c.Ellipse(w.cx, w.cy - 0.4f, w.rx, w.ry, w.deg, Hex(0xa8d8f4));
    c.Ellipse(w.cx - 0.4f, w.cy - 0.8f, w.rx - 1.0f, w.ry - 0.7f, w.deg, Hex(0xeefaff));
    c.Outline(kInk, 1.0f);
    return c;
}

Canvas MakePlayer() {
    Canvas sheet = MakeSheet(6, 1, 32);
    for (int f = 0; f < 6; f++) PutFrame(sheet, f, 32, PlayerPixels(f).Scaled(2));
    return sheet;
}

Canvas FriendChick(int world) {
    // Each world's friend is the same round chick in its own colour.
    static const uint32_t kBody[3] = {0x8ad0ff, 0xff9ac8, 0x9af0b0};
    Rgba body = Hex(kBody[world % 3]);
    Canvas c(16, 16);
    c.hard = true;
    c.Rect(6, 13, 7, 15, Hex(0xf0782a)), c.Rect(9, 13, 10, 15, Hex(0xf0782a));
    c.FillFn(3, 4, 13, 14, [](float x, float y) { return (x - 8) * (x - 8) + (y - 9.5f) * (y - 9.5f) <= 19.5f; },
             [=](float x, float y) {
                 if (y > 11.8f || x - 8 + y - 9.5f > 3.2f) return Tone(body, -0.25f);
                 if ((x - 6.3f) * (x - 6.3f) + (y - 7.3f) * (y - 7.3f) < 1.6f) return Tone(body, 0.6f);
                 return body;
             });
    // A tuft on top, both eyes (the friend faces the player), a beak and waving wings.
    c.Rect(7, 3, 8, 5, Tone(body, -0.35f)), c.Rect(8, 2, 9, 4, Tone(body, -0.35f));
    c.Rect(6, 8, 7, 10, Hex(0x180c20)), c.Rect(9, 8, 10, 10, Hex(0x180c20));
    c.Rect(7, 10, 9, 11, Hex(0xff9a1c));
    c.Rect(2, 9, 3, 12, Tone(body, -0.15f)), c.Rect(13, 9, 14, 12, Tone(body, -0.15f));
    c.Outline(kInk, 1.0f);
    return c;
}

Canvas MakeObjects() {
    Canvas sheet = MakeSheet(12, 3, 32);
    for (int i = 0; i < 12; i++) {
        PutFrame(sheet, i, 32, FireOrb(i));
        PutFrame(sheet, 12 + i, 32, Burr(i));
        PutFrame(sheet, 24 + i, 32, SparkStar(i));
    }
    return sheet;
}
