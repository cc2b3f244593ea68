// The fixed rows of the screen: hint line on row 25, and the preparation and
// clearing of the whole screen.
#pragma once

#include <string>

extern int HintIndent;  // left margin of the hint line and the bar titles

// Writes text on row 25 in the bar colours, indented, cut at column 80.
void show_hint_line(const std::string& text);

// Clears the screen in the normal colours, redraws rows 1 and 25 and resets
// the text-entry state.
void clear_work_screen();

// Start-up preparation: every cell in the normal colours, then the menu bar.
void init_screen();
