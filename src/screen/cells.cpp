/*
 * Writes characters and colours straight into video memory, two bytes a cell, the character first
 * and its attribute second. Cell writes pass one bounds check, so text running past an edge is cut
 * off, not wrapped. The cursor is separate state in the same video record and is moved unchecked.
 */
#include "screen/cells.h"

#include "platform/platform.h"
#include "state/colours.h"

namespace {

bool on_screen(int row, int col) {
    return row >= 1 && row <= platform::kRows && col >= 1 && col <= platform::kColumns;
}

// Rows and columns count from 1, memory from 0: with 80 columns, row 2, column 3 gives (80 + 2) *
// 2 = 164. Valid only after on_screen.
std::size_t offset(int row, int col) {
    return static_cast<std::size_t>(((row - 1) * platform::kColumns + (col - 1)) * 2);
}

}  // namespace

void set_cell(int row, int col, std::uint8_t ch, std::uint8_t attribute) {
    if (!on_screen(row, col)) return;
    auto& mem = platform::video().memory;
    mem[offset(row, col)] = ch;
    mem[offset(row, col) + 1] = attribute;
}

void set_cell_attribute(int row, int col, std::uint8_t attribute) {
    if (on_screen(row, col)) platform::video().memory[offset(row, col) + 1] = attribute;
}

void move_cursor(int row, int col) {
    platform::video().cursor_row = row;
    platform::video().cursor_col = col;
}

void show_cursor(bool visible) { platform::video().cursor_visible = visible; }
int cursor_row() { return platform::video().cursor_row; }
int cursor_col() { return platform::video().cursor_col; }

void print_at_attr(int row, int col, const std::string& text, std::uint8_t attribute) {
    show_cursor(false);
    int c = col;
    for (unsigned char ch : text) set_cell(row, c++, ch, attribute);
    // Five characters from column 78 leave c at 83, so the cursor is held at column 80.
    move_cursor(row, c > platform::kColumns ? platform::kColumns : c);
}

void print_at(int row, int col, const std::string& text) {
    print_at_attr(row, col, text, text_attribute());
}

void clear_screen() {
    const auto attribute = text_attribute();
    for (int r = 1; r <= platform::kRows; ++r)
        for (int c = 1; c <= platform::kColumns; ++c) set_cell(r, c, ' ', attribute);
    move_cursor(1, 1);
}
