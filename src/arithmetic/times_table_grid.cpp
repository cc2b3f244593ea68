/*
 * Paints the drill's grid, writes single cells and shows or removes the multiples beside it. A
 * task a × b has its cell at row 2a + 4, column 3b + 2, so 3 × 7 starts at row 10, column 23. The
 * functions keep no record of solved tasks; that is the caller's part. draw_times_table_grid has
 * to run first, because the others only overwrite places in its picture.
 */
#include "arithmetic/times_table_grid.h"

#include "arithmetic/two_columns.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"

namespace {

constexpr int kHelpColumn = 35;
constexpr int kHelpWidth = 12;

// The string constructor repeats single characters only; the pieces here have up to three.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Grid row of factor a (and of the help line for i = a).
int grid_row(int a) { return 2 * a + 4; }

}  // namespace

void draw_times_table_grid() {
    clear_work_screen();
    std::string heading = "║"_cp;
    // Two digits and a bar per column put heading c at 3c + 2, right above its cells.
    for (int c = 1; c <= 9; ++c) heading += two_columns(c) + "│"_cp;
    print_at(4, 4, heading);
    print_at(5, 1, repeated("═"_cp, 3) + "╬"_cp + repeated("═"_cp, 27));
    for (int r = 1; r <= 9; ++r) print_at(grid_row(r), 1, right_part("  " + number_text(r), 3) + "║  "_cp + repeated("│  "_cp, 9));
    // The rules take the odd rows 7 to 21, between the number rows 6 to 22.
    for (int r = 1; r <= 8; ++r) print_at(2 * r + 5, 1, "───║"_cp + repeated("──┼"_cp, 8) + "──┤"_cp);
    print_at(23, 1, "───║"_cp + repeated("──┴"_cp, 8) + "──┘"_cp);
    draw_frame(6, 51, 10, 71);
}

void write_grid_cell(int a, int b, const std::string& text) { print_at(grid_row(a), 3 * b + 2, text); }

// Holds up the caller for 1.2 s, three rounds of 0.4 s.
void flash_solved_cell(int a, int b) {
    for (int i = 0; i < 3; ++i) {
        write_grid_cell(a, b, "  ");
        platform::wait(0.1);
        write_grid_cell(a, b, two_columns(a * b));
        platform::wait(0.3);
    }
    write_grid_cell(a, b, "XX");
}

void show_complete_table() {
    // The products are computed, not taken from the solved cells, so unsolved cells are filled
    // too.
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; b <= 9; ++b) write_grid_cell(a, b, two_columns(a * b));
}

void show_row_help(int b) {
    print_at(8, 64, "  ");
    print_at(12, 56, "Falsch! ");
    print_at(14, 51, "Schau dir die" + number_text(b) + "er-Reihe");
    print_at(15, 51, "noch mal an und versuch");
    print_at(16, 51, "es erneut.");
    print_at(4, kHelpColumn, number_text(b) + "er-Reihe");
    print_at(5, kHelpColumn, repeated("─"_cp, kHelpWidth));
    // Line i is level with grid row i: for b = 7, row 10 shows 3 * 7 = 21.
    for (int i = 1; i <= 9; ++i)
        print_at(grid_row(i), kHelpColumn, number_text(i) + " *" + number_text(b) + " =" + number_text(i * b));
}

void clear_row_help() {
    const std::string feedback_blanks(30, ' ');
    for (int row = 12; row <= 16; ++row) print_at(row, 50, feedback_blanks);
    const std::string help_blanks(kHelpWidth, ' ');
    print_at(4, kHelpColumn, help_blanks);
    print_at(5, kHelpColumn, help_blanks);
    // This passes row 20 as well, but only in columns 35 to 46, so the progress text from column
    // 50 on survives.
    for (int i = 1; i <= 9; ++i) print_at(grid_row(i), kHelpColumn, help_blanks);
}
