// The numbering of the inputs a binding holds: a key by the window library's key code, or a
// button or axis of one of the pads from 500 on. The backend binds and reads inputs by it, and
// the core's SetKey, KeyValue, GetKey and KeyName take it, which is why this header of pure
// constants is visible above the backend.
#pragma once

// The keys the game binds by default, by the window library's key codes; KeySpace..KeyLast are
// all the keys a binding can hold.
enum KeyCode {
    KeySpace = 32,
    KeyA = 65, KeyB, KeyC, KeyD, KeyE, KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM,
    KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU, KeyV, KeyW, KeyX, KeyY, KeyZ,
    KeyEscape = 256, KeyEnter = 257, KeyBackspace = 259,
    KeyRight = 262, KeyLeft = 263, KeyDown = 264, KeyUp = 265,
    KeyPad4 = 324, KeyPad5 = 325, KeyPad6 = 326, KeyPad8 = 328, KeyPadEnter = 335,
    KeyLeftShift = 340, KeyLeftControl = 341, KeyLeftAlt = 342,
    KeyRightShift = 344, KeyRightControl = 345, KeyRightAlt = 346,
    KeyLast = 348
};

// Slot s of pad p is the code 500 + 100 p + s; slots 0..49 are buttons and 50..97 axes.
constexpr int Pads = 4;
constexpr int FirstPadCode = 500, PadCodeStride = 100, PadBindableSlots = 98;
constexpr int PadCode(int pad, int slot) { return FirstPadCode + PadCodeStride * pad + slot; }
