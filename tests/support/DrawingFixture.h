// A clean drawing state for the drawing and text tests: the canvas figures of the 800 x 600
// window set by hand, an empty build list, a few image slots holding pictures (their frame
// counts only; the tests never render), and the drawing state after ResetDraw.
#pragma once

#include <gtest/gtest.h>
#include "CoreSupport.h"

class DrawingTest : public ::testing::Test {
protected:
    VELKCore& G() { return TestCore; }

    // Canvas figures as a render of a window of the given width in canvas units leaves them.
    static void Canvas(float viewWidth) {
        ASys.ViewWidth = viewWidth;
        ASys.ImageScale = 800.0f / viewWidth;
        ViewScale = 2.0f / viewWidth;
        rw2 = 400;
        rh2 = 300;
    }

    void Reset() {
        Canvas(800);
        ASys.DrawTo = 0;
        ASys.CurBlend = 1;
        for (int n = 0; n < ImageSlots; n++) ASys.iFrames[n] = n < 100 || n == 102 ? -1 : 0;
        ASys.iFrames[0] = 8;
        ASys.iFrames[3] = 4;
        ASys.iFrames[51] = 96;   // the font's sheet
        ASys.iFrames[102] = 1;   // a grabbed screen
        ASys.FontImage = 51;
        G().ResetDraw();
    }

    void SetUp() override { Reset(); }

    // Slot s of command n of the build list.
    static double Slot(int n, int s) { return ASys.Draw[n * DrawCommandSize + s]; }
};
