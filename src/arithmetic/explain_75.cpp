// Tens and ones up to 75: the first number as a bar, the full tens of the
// second number as a second bar, then its ones as numbered steps, each step
// waiting for a key.
#include <string>

#include "arithmetic/explanations.h"
#include "arithmetic/number_line_75.h"
#include "arithmetic/two_columns.h"
#include "arithmetic/type_out.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "screen/work_screen.h"

namespace {

constexpr double kSecondsPerUnit = 0.05;
constexpr double kSecondsPerOne = 0.1;

// What differs between adding and taking away.
struct Way {
    int direction;  // +1: the steps go right from a, -1: left
    std::string operator_text;
    std::string tens_sentence;
    std::string ones_sentence;
    std::string tens_hint;
    std::string result_hint;
    bool marks_on_first_bar_row;  // taking away leaves row 20 to the bar of a
};

// The i-th unit of a step that starts at the value from: after it when
// adding; when taking away from it on downwards, so that the step stands
// under the units it takes away.
int unit_value(int from, int i, int direction) { return direction > 0 ? from + i : from + 1 - i; }

void mark_value(int value, const Way& way) {
    print_at(21, column_of(value), "│"_cp);
    if (way.marks_on_first_bar_row) print_at(20, column_of(value), "│"_cp);
    print_at(19, column_of(value), "│"_cp);
}

void explain_75(int a, int b, const Way& way) {
    // b always has two digits here (11 to 63), so these are the digits of
    // its decimal text.
    const int tens = b / 10;
    const int ones = b % 10;
    const int d = way.direction;
    const int after_tens = a + d * 10 * tens;
    const int result = a + d * b;

    draw_number_line_75();
    draw_first_bar_75(a);

    print_at(9, 9, two_columns(a) + way.operator_text + two_columns(10 * tens) + " = ");
    show_hint_line(" ");
    type_out_text(9, 35, way.tens_sentence);
    wait_any_key();

    const int count_column = column_of(a + d * 5 * tens);
    for (int i = 1; i <= 10 * tens; ++i) {
        print_at(22, column_of(unit_value(a, i, d)), "■"_cp);
        print_at(22, count_column, two_columns(i));
        platform::wait(kSecondsPerUnit);
    }
    mark_value(after_tens, way);
    print_at(9, 19, two_columns(after_tens));
    read_key_with_hint(way.tens_hint);

    print_at(11, 9, two_columns(after_tens) + way.operator_text + two_columns(ones) + " = ");
    show_hint_line(" ");
    type_out_text(11, 35, way.ones_sentence);
    wait_any_key();

    for (int i = 1; i <= ones; ++i) {
        print_at(22, column_of(unit_value(after_tens, i, d)), std::string(1, static_cast<char>('0' + i)));
        platform::wait(kSecondsPerOne);
    }
    print_at(11, 19, two_columns(result));
    mark_value(result, way);
    read_key_with_hint(way.result_hint);

    clear_explanation_75();
}

}  // namespace

void explain_plus_75(int a, int b) {
    explain_75(a, b,
               Way{+1, " + ", "Zunächst wird der volle Zehner addiert"_cp, "Dann werden die Einer addiert",
                   "Beliebige Taste drücken "_cp, "Beliebige Taste drücken"_cp, true});
}

void explain_minus_75(int a, int b) {
    explain_75(a, b,
               Way{-1, " - ", "Zunächst wird der volle Zehner subtrahiert"_cp, "Dann werden die Einer subtrahiert",
                   "Beliebige Taste drücken"_cp, "Beliebige Taste drücken "_cp, false});
}
