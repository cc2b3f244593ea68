/*
 * Holds the colour pairs and a current pair with one step back: set_color saves the current pair
 * before replacing it, and restore_color copies the saved one back. The start values stand both in
 * the definitions and in reset_colour_pairs and must be changed together.
 */
#include "state/colours.h"

int NormalFg = 1, NormalBg = 15;
int BarFg = 15, BarBg = 1;
int WindowFg = 15, WindowBg = 1;
int BarHotFg = 4, MenuHotFg = 4;
int GapOpenFg = 4, GapRightFg = 3;

namespace {
int g_fg = 7, g_bg = 0;            // the colours of a fresh text screen
int g_previous_fg = 7, g_previous_bg = 0;
}  // namespace

void reset_colour_pairs() {
    NormalFg = 1, NormalBg = 15;
    BarFg = 15, BarBg = 1;
    WindowFg = 15, WindowBg = 1;
    BarHotFg = 4, MenuHotFg = 4;
    GapOpenFg = 4, GapRightFg = 3;
    g_fg = g_previous_fg = 7;
    g_bg = g_previous_bg = 0;
}

// A second call before restore_color overwrites the remembered pair, so the pair before the first
// call is lost.
void set_color(int fg, int bg) {
    g_previous_fg = g_fg;
    g_previous_bg = g_bg;
    g_fg = fg;
    g_bg = bg;
}

void restore_color() {
    g_fg = g_previous_fg;
    g_bg = g_previous_bg;
}

int current_fg() { return g_fg; }
int current_bg() { return g_bg; }

std::uint8_t text_attribute(int fg, int bg) {
    // The masks keep the result below 128: (1, 15) gives 16 * 7 + 1 = 113.
    return static_cast<std::uint8_t>(16 * (bg & 7) + (fg & 15));
}

std::uint8_t text_attribute() { return text_attribute(g_fg, g_bg); }
