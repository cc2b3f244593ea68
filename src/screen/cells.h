// Positioned output into the text screen (page one of video memory).
// Rows 1..25, columns 1..80; cells outside the screen are not written.
#pragma once

#include <cstdint>
#include <string>

// Moves to (row, col), hides the cursor and writes text in the current
// colour pair without a line break; the cursor stands after the text.
void print_at(int row, int col, const std::string& text);

// The same with a given attribute byte.
void print_at_attr(int row, int col, const std::string& text, std::uint8_t attribute);

// Every cell blank in the current colours, cursor to row 1, column 1.
void clear_screen();

void set_cell(int row, int col, std::uint8_t ch, std::uint8_t attribute);
void set_cell_attribute(int row, int col, std::uint8_t attribute);

void move_cursor(int row, int col);
void show_cursor(bool visible);
int cursor_row();
int cursor_col();
