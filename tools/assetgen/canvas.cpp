// The drawing canvas of the asset generator: compositing, shape fills, outlines by distance
// transform, pixel-art scaling, sheet assembly and PNG output through lodepng.
#include "Canvas.h"

#include <lodepng.h>

#include <algorithm>
#include <cmath>

Rgba Hex(uint32_t rgb, float a) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Fade(Rgba c, float k) {
    c.a *= k;
    return c;
}

Rgba Tone(Rgba c, float k) {
    Rgba to = k > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
    return Mix(c, to, std::fabs(k));
}

float Hash01(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 static_cast<uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return (h & 0xffffff) / float(0x1000000);
}

float Noise(float x, float y, int cell, int period, int seed) {
    float fx = x / cell, fy = y / cell;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int cx, int cy) {
        cx = ((cx % period) + period) % period;
        cy = ((cy % period) + period) % period;
        return Hash01(cx, cy, seed);
    };
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

Canvas::Canvas(int width, int height) : w(width), h(height), px(size_t(width) * height) {}

Rgba Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {};
    return px[size_t(y) * w + x];
}

void Canvas::Put(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    px[size_t(y) * w + x] = c;
}

void Canvas::Over(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w || y >= h || c.a <= 0) return;
    Rgba& d = px[size_t(y) * w + x];
    float a = c.a + d.a * (1 - c.a);
    if (a <= 0) return;
    d.r = (c.r * c.a + d.r * d.a * (1 - c.a)) / a;
    d.g = (c.g * c.a + d.g * d.a * (1 - c.a)) / a;
    d.b = (c.b * c.a + d.b * d.a * (1 - c.a)) / a;
    d.a = a;
}

void Canvas::Clear(Rgba c) { std::fill(px.begin(), px.end(), c); }

void Canvas::Rect(float x0, float y0, float x1, float y1, Rgba c) {
    Fill(x0, y0, x1, y1, [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, c);
}

void Canvas::RoundRect(float x0, float y0, float x1, float y1, float r, Rgba c) {
    Fill(x0, y0, x1, y1,
         [=](float x, float y) {
             if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
             float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
             return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
         },
         c);
}

void Canvas::Circle(float cx, float cy, float r, Rgba c) {
    Fill(cx - r, cy - r, cx + r, cy + r,
         [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, float deg, Rgba c) {
    float s = std::sin(deg * 3.14159265f / 180), k = std::cos(deg * 3.14159265f / 180);
    float m = std::max(rx, ry);
    Fill(cx - m, cy - m, cx + m, cy + m,
         [=](float x, float y) {
             float u = ((x - cx) * k + (y - cy) * s) / rx, v = (-(x - cx) * s + (y - cy) * k) / ry;
             return u * u + v * v <= 1;
         },
         c);
}

void Canvas::Ring(float cx, float cy, float r0, float r1, Rgba c) {
    Fill(cx - r1, cy - r1, cx + r1, cy + r1,
         [=](float x, float y) {
             float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
             return d <= r1 * r1 && d >= r0 * r0;
         },
         c);
}

float SegDist(float x, float y, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay, l = dx * dx + dy * dy;
    float t = l > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / l, 0.0f, 1.0f) : 0;
    float ex = ax + t * dx - x, ey = ay + t * dy - y;
    return std::sqrt(ex * ex + ey * ey);
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, Rgba c) {
    float r = width / 2;
    Fill(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
         [=](float x, float y) { return SegDist(x, y, x0, y0, x1, y1) <= r; }, c);
}

bool InPoly(const Pt* p, int n, float x, float y) {
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

void Canvas::Poly(const Pt* p, int n, Rgba c) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; i++) {
        x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
    }
    Fill(x0, y0, x1, y1, [=](float x, float y) { return InPoly(p, n, x, y); }, c);
}

void Canvas::Star(float cx, float cy, int points, float r0, float r1, float deg, Rgba c) {
    Pt p[64];
    int n = std::min(points, 32) * 2;
    for (int i = 0; i < n; i++) {
        float a = (deg + i * 180.0f / (n / 2)) * 3.14159265f / 180, r = i % 2 ? r0 : r1;
        p[i] = {cx + r * std::sin(a), cy - r * std::cos(a)};
    }
    Poly(p, n, c);
}

void Canvas::Blit(const Canvas& src, int dx, int dy, float alpha) {
    for (int y = 0; y < src.h; y++)
        for (int x = 0; x < src.w; x++) Over(dx + x, dy + y, Fade(src.px[size_t(y) * src.w + x], alpha));
}

// Squared distances along one line (Felzenszwalb and Huttenlocher's lower envelope).
static void Edt1(const std::vector<float>& f, std::vector<float>& d, int n, std::vector<int>& v,
                 std::vector<float>& z) {
    int k = 0;
    v[0] = 0;
    z[0] = -1e20f;
    z[1] = 1e20f;
    for (int q = 1; q < n; q++) {
        float s;
        for (;;) {
            int p = v[k];
            s = ((f[q] + q * q) - (f[p] + p * p)) / (2.0f * (q - p));
            if (s > z[k] || k == 0) break;
            k--;
        }
        if (s <= z[k]) s = z[k];
        k++;
        v[k] = q;
        z[k] = s;
        z[k + 1] = 1e20f;
    }
    k = 0;
    for (int q = 0; q < n; q++) {
        while (z[k + 1] < q) k++;
        d[q] = (q - v[k]) * float(q - v[k]) + f[v[k]];
    }
}

void Canvas::Outline(Rgba c, float radius) {
    const float inf = 1e12f;
    int n = std::max(w, h);
    std::vector<float> grid(size_t(w) * h), f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (size_t i = 0; i < grid.size(); i++) grid[i] = px[i].a >= 0.5f ? 0 : inf;
    for (int x = 0; x < w; x++) {
        for (int y = 0; y < h; y++) f[y] = grid[size_t(y) * w + x];
        Edt1(f, d, h, v, z);
        for (int y = 0; y < h; y++) grid[size_t(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) f[x] = grid[size_t(y) * w + x];
        Edt1(f, d, w, v, z);
        for (int x = 0; x < w; x++) grid[size_t(y) * w + x] = d[x];
    }
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            float dist = std::sqrt(grid[size_t(y) * w + x]);
            float k = std::clamp(radius + 0.5f - dist, 0.0f, 1.0f);
            if (hard) k = dist <= radius ? 1.0f : 0.0f;
            Rgba top = px[size_t(y) * w + x];
            Rgba under = Fade(c, k);
            px[size_t(y) * w + x] = under;
            Over(x, y, top);
        }
    }
}

Canvas Canvas::Scaled(int k) const {
    Canvas out(w * k, h * k);
    for (int y = 0; y < out.h; y++)
        for (int x = 0; x < out.w; x++) out.px[size_t(y) * out.w + x] = px[size_t(y / k) * w + x / k];
    return out;
}

static bool Same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

Canvas Canvas::Scale2x() const {
    Canvas out(w * 2, h * 2);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            Rgba p = Get(x, y), a = Get(x, y - 1), b = Get(x + 1, y), c = Get(x - 1, y), d = Get(x, y + 1);
            Rgba e0 = p, e1 = p, e2 = p, e3 = p;
            if (Same(c, a) && !Same(c, d) && !Same(a, b)) e0 = a;
            if (Same(a, b) && !Same(a, c) && !Same(b, d)) e1 = b;
            if (Same(d, c) && !Same(d, b) && !Same(c, a)) e2 = c;
            if (Same(b, d) && !Same(b, a) && !Same(d, c)) e3 = d;
            out.Put(2 * x, 2 * y, e0);
            out.Put(2 * x + 1, 2 * y, e1);
            out.Put(2 * x, 2 * y + 1, e2);
            out.Put(2 * x + 1, 2 * y + 1, e3);
        }
    }
    return out;
}

Canvas Canvas::Downsampled(int k) const {
    Canvas out(w / k, h / k);
    for (int y = 0; y < out.h; y++) {
        for (int x = 0; x < out.w; x++) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < k; j++) {
                for (int i = 0; i < k; i++) {
                    Rgba p = Get(x * k + i, y * k + j);
                    r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                }
            }
            if (a > 0) out.Put(x, y, {r / a, g / a, b / a, a / (k * k)});
        }
    }
    return out;
}

Canvas MakeSheet(int cols, int rows, int size) { return Canvas(cols * size, rows * size); }

void PutFrame(Canvas& sheet, int frame, int size, const Canvas& pic) {
    int cols = sheet.w / size;
    int ox = (frame % cols) * size, oy = (frame / cols) * size;
    for (int y = 0; y < size && y < pic.h; y++)
        for (int x = 0; x < size && x < pic.w; x++) sheet.Put(ox + x, oy + y, pic.Get(x, y));
}

static unsigned char Byte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

bool SavePng(const Canvas& c, const std::string& path) {
    std::vector<unsigned char> rgba(size_t(c.w) * c.h * 4);
    for (size_t i = 0; i < c.px.size(); i++) {
        const Rgba& p = c.px[i];
        unsigned char a = Byte(p.a);
        rgba[i * 4 + 0] = a ? Byte(p.r) : 0;
        rgba[i * 4 + 1] = a ? Byte(p.g) : 0;
        rgba[i * 4 + 2] = a ? Byte(p.b) : 0;
        rgba[i * 4 + 3] = a;
        // The game's loader treats magenta and cyan as transparent; a drawn pixel that happens
        // to land on either key is nudged off it so that only alpha decides transparency.
        unsigned char* q = &rgba[i * 4];
        if (a && q[0] > 250 && q[1] < 5 && q[2] > 250) q[1] = 5;
        if (a && q[0] < 5 && q[1] > 250 && q[2] > 250) q[0] = 5;
    }
    return lodepng::encode(path, rgba, c.w, c.h) == 0;
}
