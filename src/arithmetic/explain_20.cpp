#include <string>

#include "arithmetic/explain_20_parts.h"
#include "arithmetic/explanations.h"
#include "arithmetic/two_columns.h"
#include "arithmetic/type_out.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "screen/work_screen.h"
#include "platform/glyphs.h"

namespace {
constexpr char kBar = glyph::kVertical;
constexpr char kBlock = glyph::kBlock;
constexpr double kSecondsPerNumberedBlock = 0.1;
constexpr int kBlockRow = 22;

void clear_hint_line() { show_hint_line(" "); }

// Steps shared by both directions: the number line with the bar of a, the
// sentence about splitting b, the arrow from b in the task line to the list
// of its splits, and a key.
void show_task_and_splits(int a, int b) {
    draw_number_line_20();
    draw_first_bar_20(a);
    clear_hint_line();
    print_at(5, 29, std::string(36, ' '));  // the drill's count line
    type_out_text(5, 29, number_text(b) + " teilt man in zwei Stücke        "_cp);
    print_at(6, 15, "└"_cp + std::string(45, glyph::kHorizontal) + ">");
    show_splits(b);
    wait_any_key();
}

// "x + y = " or "x - y = " at column 9; the answer follows at column 19.
void show_part_equation(int row, int x, const std::string& sign, int y) {
    print_at(row, 9, two_columns(x) + sign + two_columns(y) + " = ");
}

void type_step_text(int row, const std::string& text) {
    clear_hint_line();
    type_out_text(row, 30, text);
}

// count blocks numbered from 1 on row 22, the first under first_value, the
// others going the way of direction (+1 up, -1 down).
void show_numbered_blocks(int first_value, int count, int direction) {
    for (int i = 0; i < count; ++i) {
        const std::string digit = std::to_string(i + 1);
        print_at(kBlockRow, block_20_column(first_value + direction * i), kBlock + digit + kBlock);
        platform::wait(kSecondsPerNumberedBlock);
    }
}

// Between the blocks of 10 and 11.
void draw_ten_mark() {
    for (int row : {22, 21, 23}) print_at(row, 40, std::string(1, kBar));
}

void show_rest_connector(int k) {
    draw_split_connector(k);
    wait_any_key();
    erase_split_connector(k);
}
}  // namespace

void clear_explanation_20() {
    for (int row = 13; row <= 23; ++row) print_at(row, 1, std::string(79, ' '));
    for (int row = 4; row <= 12; ++row) print_at(row, 65, std::string(14, ' '));
    for (int row : {9, 11}) {
        print_at(row, 9, std::string(20, ' '));
        print_at(row, 26, std::string(44, ' '));
    }
}

void explain_plus_20(int a, int b) {
    const int k = 10 - a;
    const int rest = b - k;

    show_task_and_splits(a, b);

    show_part_equation(9, a, " + ", k);
    type_step_text(9, "Erst wird bis zehn zugezählt"_cp);
    wait_any_key();
    clear_split_line();
    show_numbered_blocks(a + 1, k, +1);
    draw_ten_mark();
    print_at(9, 19, two_columns(10));
    read_key_with_hint("Beliebige Taste drücken"_cp);

    show_part_equation(11, 10, " + ", rest);
    type_step_text(11, "Dann wird der Rest zugezählt"_cp);
    show_rest_connector(k);
    show_numbered_blocks(11, rest, +1);
    print_at(11, 19, two_columns(a + b));
    read_key_with_hint("Beliebige Taste drücken "_cp);

    clear_explanation_20();
}

void explain_minus_20(int a, int b) {
    const int k = a - 10;
    const int rest = b - k;

    show_task_and_splits(a, b);

    show_part_equation(9, a, " - ", k);
    type_step_text(9, "Erst wird bis zehn abgezogen");
    wait_any_key();
    clear_split_line();
    show_numbered_blocks(a, k, -1);
    draw_ten_mark();
    print_at(9, 19, two_columns(10));
    read_key_with_hint("Beliebige Taste drücken "_cp);

    show_part_equation(11, 10, " - ", rest);
    type_step_text(11, "Dann wird der Rest abgezogen");
    show_rest_connector(k);
    show_numbered_blocks(10, rest, -1);
    print_at(11, 19, two_columns(a - b));
    wait_any_key();

    clear_explanation_20();
}
