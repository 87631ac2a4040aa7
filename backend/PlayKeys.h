// The fixed numbering of the play-key array: which entry holds which key. The backend fills the
// array by it, and the core's PlayKey reads it for the game, which is why this one header of pure
// constants is visible above the backend.
#pragma once

enum PlayKeyCode {
    PlayKeyUp = 0, PlayKeyLeft = 3, PlayKeyRight = 5, PlayKeyDown = 8, PlayKeyAction = 10,
    PlayKeyFocus = 63, PlayKeyF2 = 64, PlayKeyF11 = 65, PlayKeyF10 = 66, PlayKeyF9 = 67,
    PlayKeyF1 = 68, PlayKeyEnter = 98, PlayKeyEscape = 99, PlayKeyQuit = 100
};
