/*
 * Draws the fixed scale, grows the first number's bar below it and later blanks the whole area,
 * with column_of linking each value to its column throughout.
 */
#include "arithmetic/number_line_75.h"

#include <string>

#include "arithmetic/two_columns.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"

namespace {
constexpr double kSecondsPerUnit = 0.05;
}  // namespace

void draw_number_line_75() {
    print_at(16, 2, "1   5   10   15   20   25   30   35   40   45   50   55   60   65   70   75");
    // Column 2 is the value 1; the 74 ticks after it end in column 76, the value 75.
    print_at(18, 2, "║"_cp + std::string(74, "┴"_cp[0]));
    // Overwrites the ticks of the tens on row 18, so it must come after the line above.
    for (int value = 10; value <= 70; value += 10) {
        print_at(17, column_of(value), "║"_cp);
        print_at(18, column_of(value), "║"_cp);
    }
    print_at(17, column_of(1), "║"_cp);
    for (int value = 5; value <= 75; value += 10) print_at(17, column_of(value), "│"_cp);
}

void draw_first_bar_75(int a) {
    show_hint_line(" ");
    print_at(5, 20, "  ");
    // The count is written after every unit, so it stays readable on top of
    // the growing bar and ends showing a.
    const int count_column = round_half_even(a, 2);
    for (int i = 1; i <= a; ++i) {
        print_at(20, column_of(i), "■"_cp);
        print_at(20, count_column, two_columns(i));
        platform::wait(kSecondsPerUnit);
    }
    print_at(19, column_of(a), "│"_cp);
}

void clear_explanation_75() {
    for (int row = 16; row <= 22; ++row) print_at(row, 2, std::string(76, ' '));
    // The equation lies within columns 9 to 28, the sentence typed from column 35 within 34 to 77.
    for (int row : {9, 11}) {
        print_at(row, 9, std::string(20, ' '));
        print_at(row, 34, std::string(44, ' '));
    }
}
