// Looks into the frame that a picture test saved, so that the test can check what stands where
// on the screen: the pixel at a canvas point, and how many pixels of a box pass a colour test.
// The game's test window is 800 x 600 pixels, one canvas unit to a pixel, origin at the top left.
#pragma once

#include <algorithm>
#include "RenderSupport.h"

// The pixel at canvas point (x, y) of the frame saved last.
inline RGBA PixelAt(int x, int y) { return PixelOf(Image[100], ASys.CanvasWidth, x, y); }

// How many pixels of the box from (x0, y0) to (x1, y1), both corners included, pass `test`;
// the part of the box outside the frame counts none.
template <class Test>
int CountPixels(int x0, int y0, int x1, int y1, Test test) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, ASys.CanvasWidth - 1);
    y1 = std::min(y1, ASys.CanvasHeight - 1);
    int n = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) n += test(PixelAt(x, y)) ? 1 : 0;
    return n;
}

// The font's glyphs are white, shaded a little toward their foot.
inline bool IsWhite(RGBA p) { return std::min({p.r, p.g, p.b}) > 200; }
