// Degree trigonometry, remainders, turns, distances and the hit tests between points, circles,
// segments and rectangles. Every angle of the system goes through Sin and Cos here.
#include <climits>
#include <cmath>
#include "core/VELKCore.h"

static const double DegToRad = 3.14159265 / 180.0;
static const float NoPoint = -3717.0f;

float VELKCore::Sin(float deg) { return (float)std::sin((double)deg * DegToRad); }
float VELKCore::Cos(float deg) { return (float)std::cos((double)deg * DegToRad); }

float VELKCore::Mod(float a, float b) { return std::fmod(a, b); }

float VELKCore::Abs(float x) { return x < 0 ? -x : x; }
// The one int without a positive counterpart stays as near as an int can get.
int VELKCore::Abs(int x) { return x == INT_MIN ? INT_MAX : (x < 0 ? -x : x); }

float VELKCore::WhichWayDoIGo(float from, float to) { return WhichWayDoIGo(from, to, 0, 359); }

float VELKCore::WhichWayDoIGo(float from, float to, float lo, float hi) {
    float span = hi - lo + 1;
    float f = Mod(from, span);
    if (f < 0) f += span;
    float t = Mod(to, span);
    if (t < 0) t += span;
    float d = Mod(t - f, span);
    if (d < 0) d += span;
    d = d + lo;
    if (d > (hi - lo) / 2 + lo) return d - span;
    return d;
}

float VELKCore::Dist(float x1, float y1, float x2, float y2) { return Pyth(x2 - x1, y2 - y1); }

float VELKCore::Pyth(float a, float b) { return std::sqrt(a * a + b * b); }

int VELKCore::Collide_Point_Circle(float px, float py, float cx, float cy, float r) {
    LastColPointX = LastColPointY = NoPoint;
    float dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= r * r ? 1 : 0;
}

int VELKCore::Collide_Circle_Circle(float x1, float y1, float r1, float x2, float y2, float r2) {
    LastColPointX = LastColPointY = NoPoint;
    float dx = x1 - x2, dy = y1 - y2, r = r1 + r2;
    return dx * dx + dy * dy <= r * r ? 1 : 0;
}

int VELKCore::Collide_Line_Line(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    LastColPointX = LastColPointY = NoPoint;
    float dx1 = x2 - x1, dy1 = y2 - y1, dx2 = x4 - x3, dy2 = y4 - y3;
    float den = dy2 * dx1 - dx2 * dy1;
    if (den == 0) return 0;
    float na = dx2 * (y1 - y3) - dy2 * (x1 - x3);
    float nb = dx1 * (y1 - y3) - dy1 * (x1 - x3);
    float ua = na / den, ub = nb / den;
    if (ua < 0 || ua > 1 || ub < 0 || ub > 1) return 0;
    LastColPointX = dx1 * ua + x1;
    LastColPointY = dy1 * ua + y1;
    return 1;
}

int VELKCore::Collide_Rect_Rect(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2) {
    float l1 = x1 - w1 / 2, l2 = x2 - w2 / 2, t1 = y1 - h1 / 2, t2 = y2 - h2 / 2;
    return (l2 + w2 >= l1 && l1 + w1 >= l2 && t2 + h2 >= t1 && t1 + h1 >= t2) ? 1 : 0;
}

static bool Within(float v, float lo, float hi) { return v >= lo && v <= hi; }

int VELKCore::Collide_Rect_Rect_Complex(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2) {
    float l1 = x1 - w1 / 2, l2 = x2 - w2 / 2, t1 = y1 - h1 / 2, t2 = y2 - h2 / 2;
    float r1 = l1 + w1, r2 = l2 + w2, b1 = t1 + h1, b2 = t2 + h2;
    bool x = Within(l2, l1, r1) || Within(r2, l1, r1);
    bool y = Within(t2, t1, b1) || Within(b2, t1, b1);
    if (x && y) return 1;
    x = Within(l1, l2, r2) || Within(r1, l2, r2);
    y = Within(t1, t2, b2) || Within(b1, t2, b2);
    return (x && y) ? 1 : 0;
}
