// The drawing steps of the ten-crossing explanation up to 20: the number
// line, the bar of the first number, the list of ways to split the second
// number and the connector from the chosen split back to the task.
//
// Number line geometry: the value n (1..20) stands at column 4n - 2; its
// block covers the columns 4n - 3 to 4n - 1.
#pragma once

// Column of the value n on the number line, and the first column of its block.
constexpr int number_line_20_column(int n) { return 4 * n - 2; }
constexpr int block_20_column(int n) { return 4 * n - 3; }

// Rows 16 to 18: the numbers 1..20 over a scale with long marks at 10 and
// 20 and shorter ones at 5 and 15.
void draw_number_line_20();

// Blanks the first two places of the answer field, then grows a bar of a
// blocks on row 20, 0.05 s per block.
void draw_first_bar_20(int a);

// From row 4, column 65, one line per split of b: " b = i + (b-i) ".
void show_splits(int b);

// The line from the split b = k + rest down the right side and along row
// 14 back under the task line, with a "^" under the task's second number.
void draw_split_connector(int k);
void erase_split_connector(int k);

// Removes the typed sentence of row 5 and the arrow of row 6, which ran
// across the task frame, and redraws the frame's right edge.
void clear_split_line();

// Everything the explanation left on rows 4 to 23.
void clear_explanation_20();
