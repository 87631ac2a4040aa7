// The font's width table: how far the pen moves after each glyph, in font pixels. The text code
// walks by it, and the asset generator draws every glyph to fit it.
#pragma once

// Width of the glyph of code 32 + i; codes 127 and up have none.
constexpr int FontWidths = 136;
constexpr int fontw[FontWidths] = {
    15, 5, 12, 19, 15, 22, 15, 5, 10, 10, 15, 15, 5, 15, 5, 15,     // 32..47
    16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 5, 5, 15, 15, 15, 15,   // 48..63
    25, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 22, 15, 15, // 64..79
    15, 15, 15, 15, 15, 15, 16, 22, 15, 15, 15, 10, 15, 10, 12, 16, // 80..95
    5, 15, 15, 15, 15, 15, 15, 15, 15, 5, 10, 15, 5, 25, 15, 15,    // 96..111
    15, 15, 15, 15, 15, 15, 15, 22, 15, 15, 15, 11, 5, 12, 25, 0};  // 112..127

