// The default key bindings and the binding editor. The defaults bind the keyboard first, then the
// same twelve buttons of each of the four pads; the order of the calls decides which binding of
// an action is the newest.
#include "game/MyGame.h"

void MyGame::KeyDefaults() {
    // Arrows and keypad, then the letter keys, then the spare keys for the buttons.
    static const int keyboard[][2] = {
        {BtnUp, 265}, {BtnRight, 262}, {BtnDown, 264}, {BtnLeft, 263},
        {BtnUp, 328}, {BtnRight, 326}, {BtnDown, 325}, {BtnLeft, 324},
        {Btn1, 90}, {Btn2, 88}, {Btn3, 67}, {Btn4, 86}, {BtnShoulderL, 66}, {BtnShoulderR, 78},
        {BtnUp, 87}, {BtnRight, 68}, {BtnDown, 83}, {BtnLeft, 65},
        {Btn1, 75}, {Btn2, 76}, {Btn3, 74}, {Btn4, 73}, {BtnShoulderL, 85}, {BtnShoulderR, 79},
        {Btn1, 32}, {Btn1, 257}, {Btn1, 335},
        {Btn2, 341}, {Btn2, 345}, {Btn3, 342}, {Btn3, 346},
        {Btn4, 340}, {Btn4, 344},
        {BtnStart, 256}, {BtnBack, 259},
    };
    for (auto& b : keyboard) SetKey(b[0], b[1]);
    // Direction pad (pad buttons 10..13), face buttons, shoulders, then Start (7) and Back (6).
    static const int pad[][2] = {
        {BtnUp, 10}, {BtnRight, 11}, {BtnDown, 12}, {BtnLeft, 13},
        {Btn1, 0}, {Btn2, 1}, {Btn3, 2}, {Btn4, 3}, {BtnShoulderL, 4}, {BtnShoulderR, 5},
        {BtnStart, 7}, {BtnBack, 6},
    };
    for (int p = 0; p < 4; p++)
        for (auto& b : pad) SetKey(b[0], 500 + 100 * p + b[1]);
}

void MyGame::RedefineKeys() {}
