// The asset generator's pieces: each makes one group of the game's files. Pictures come back as
// canvases that main writes as PNG; sounds and music are written straight to their files.
#pragma once

#include <string>

#include "Canvas.h"
#include "core/FontWidths.h"

// ---- Font (font.cpp) ----
Canvas MakeFont();
// One character's design, one pixel per font pixel, nine rows (two below the baseline).
Canvas GlyphBits(char c);
// A text in smoothed white lettering, `scale` pixels per font pixel.
Canvas TextMask(const char* s, float scale);
// Draws text with the font sheet the way the game does (pen, width table, nearest sampling).
void SampleText(Canvas& dst, const Canvas& font, float x, float y, const char* s, float size, float align,
                Rgba tint);

// ---- Player, friends and chain pieces (sprites.cpp) ----
Canvas MakePlayer();
// One frame (0..5) of the player as 16 x 16 pixel art.
Canvas PlayerPixels(int frame);
Canvas MakeObjects();
// The friend of a world (0..2) as 16 x 16 pixel art, for the tile sheet.
Canvas FriendChick(int world);

// ---- Cave tiles (tiles.cpp) ----
Canvas MakeTiles();

// ---- Icons, option icons and particles (ui.cpp) ----
Canvas MakeIcons();
Canvas MakeOptions();
Canvas MakeParticles();

// ---- Backdrop tiles and the menu picture (backdrops.cpp) ----
Canvas MakeBackdrops();
Canvas MakeMenu();

// ---- Framework logo and title logo (logos.cpp) ----
Canvas MakeFrameworkLogo();
Canvas MakeTitleLogo();

// ---- Sound effects (sounds.cpp) ----
// Writes every effect as "%02i.wav" into dir; false when a file could not be written.
bool WriteSounds(const std::string& dir);

// ---- Music (music.cpp) ----
// Writes the looping piece as Ogg Vorbis; false when it could not be written.
bool WriteMusic(const std::string& path);
