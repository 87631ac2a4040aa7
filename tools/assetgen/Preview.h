// Pictures for people to look at, not for the game: a contact sheet of every generated picture
// with mock play scenes drawn the way the game draws them, and a sample of the font at the
// sizes the game uses.
#pragma once

#include "Canvas.h"

struct ContactEntry {
    const char* name;
    int frame;
    const Canvas* pic;
};

Canvas MakeContactSheet(const ContactEntry* entries, int count);
Canvas MakeFontSample(const Canvas& font);
