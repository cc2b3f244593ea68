// The drawing pieces of the tens-and-ones explanation: a number line from 1
// to 75 with one column per unit (the value n stands at column n + 1), the
// bar of the first number, and the clean-up of everything the explanation
// draws.
#pragma once

// The column of the value n (1..75) on the number line.
constexpr int column_of(int value) { return value + 1; }

// Rows 16 to 18: the numbers 1, 5, 10, ... 75 and the ticks below them.
void draw_number_line_75();

// Clears the hint line and the first two places of the answer field, then
// grows the bar of a on row 20 unit by unit with a running count near its
// middle, and marks its end on row 19.
void draw_first_bar_75(int a);

// Blanks rows 16 to 22 and the part equations and sentences of rows 9 and 11.
void clear_explanation_75();
