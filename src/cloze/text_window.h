// The cloze work screen: the text window in rows 2 to 21 with the gap
// fields in place, and the current gap.
#pragma once

#include <string>

extern int FirstShownLine;  // text line in row 2; at least 1
inline constexpr int TextWindowSpan = 19;  // rows 2..21 show FirstShownLine .. + 19
extern int GapRow;          // screen row of the current gap

// GapRightFg for a gap found right by the last evaluation, else GapOpenFg.
int gap_status_colour(int gap);

// The field of a gap as drawn: its entry followed by "_" up to the width,
// exactly width characters.
std::string gap_field_text(int gap);

// Text line n in window row 0..19 (screen row 2 + window row), columns 3
// to 77; a line after the end of the text is blank.
void show_text_line(int n, int window_row);
void show_text_window();

// The field of CurrentGap at GapRow in the current colours.
void redraw_gap();

// First gap line shown and the row of the current gap.
void compute_gap_row();
