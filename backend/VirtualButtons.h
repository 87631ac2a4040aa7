// The numbering of the sixteen rebindable actions: the columns of the binding table and the
// entries of the button values that the backend fills at every poll. The core's Joy, SetKey and
// KeyValue take the same numbers, and KeyValue the table's rows, which is why this header of pure
// constants is visible above the backend.
#pragma once

enum VirtualButton {
    BtnUp = 0, BtnRight = 1, BtnDown = 2, BtnLeft = 3,
    BtnUp2 = 4, BtnRight2 = 5, BtnDown2 = 6, BtnLeft2 = 7,   // the second stick
    BtnStart = 8, BtnBack = 9, Btn1 = 10, Btn2 = 11, Btn3 = 12, Btn4 = 13,
    BtnShoulderL = 14, BtnShoulderR = 15
};
constexpr int VirtualButtons = 16;
constexpr int BindingRows = 64;   // rows of the binding table; the bindings live in the last 16
