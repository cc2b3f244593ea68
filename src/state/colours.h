// The colour pairs every module draws with, and the current pair with one
// level of history.
#pragma once

#include <cstdint>

extern int NormalFg, NormalBg;  // work area
extern int BarFg, BarBg;        // menu bar, hint line, status fields
extern int WindowFg, WindowBg;  // windows and message boxes
extern int BarHotFg, MenuHotFg; // hot-key letters
extern int GapOpenFg, GapRightFg;

// The defaults in force before a colour scheme is applied.
void reset_colour_pairs();

// Makes (fg, bg) current and remembers the pair that was current before.
void set_color(int fg, int bg);
// Makes the remembered pair current again; the remembered pair stays.
void restore_color();

int current_fg();
int current_bg();

// Attribute of text written in the current pair: only the three low bits of
// the background count, so (1, 15) gives blue on light grey.
std::uint8_t text_attribute();
std::uint8_t text_attribute(int fg, int bg);
