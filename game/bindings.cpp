// The default key bindings and the binding editor. The defaults bind the keyboard first, then the
// same twelve buttons of each of the four pads; the order of the calls decides which binding of
// an action is the newest.
#include "game/MyGame.h"

void MyGame::KeyDefaults() {
    enum { Up = 0, Right = 1, Down = 2, Left = 3, Start = 8, Back = 9, Button1 = 10, Button2 = 11,
           Button3 = 12, Button4 = 13, ShoulderL = 14, ShoulderR = 15 };
    // Arrows and keypad, then the letter keys, then the spare keys for the buttons.
    static const int keyboard[][2] = {
        {Up, 265}, {Right, 262}, {Down, 264}, {Left, 263},
        {Up, 328}, {Right, 326}, {Down, 325}, {Left, 324},
        {Button1, 90}, {Button2, 88}, {Button3, 67}, {Button4, 86}, {ShoulderL, 66}, {ShoulderR, 78},
        {Up, 87}, {Right, 68}, {Down, 83}, {Left, 65},
        {Button1, 75}, {Button2, 76}, {Button3, 74}, {Button4, 73}, {ShoulderL, 85}, {ShoulderR, 79},
        {Button1, 32}, {Button1, 257}, {Button1, 335},
        {Button2, 341}, {Button2, 345}, {Button3, 342}, {Button3, 346},
        {Button4, 340}, {Button4, 344},
        {Start, 256}, {Back, 259},
    };
    for (auto& b : keyboard) SetKey(b[0], b[1]);
    // Direction pad (pad buttons 10..13), face buttons, shoulders, then Start (7) and Back (6).
    static const int pad[][2] = {
        {Up, 10}, {Right, 11}, {Down, 12}, {Left, 13},
        {Button1, 0}, {Button2, 1}, {Button3, 2}, {Button4, 3}, {ShoulderL, 4}, {ShoulderR, 5},
        {Start, 7}, {Back, 6},
    };
    for (int p = 0; p < 4; p++)
        for (auto& b : pad) SetKey(b[0], 500 + 100 * p + b[1]);
}

void MyGame::RedefineKeys() {}
