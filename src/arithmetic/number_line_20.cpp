/*
 * Puts the number line on rows 16 to 18 and the first number's bar on row 20, both placed by the
 * header's column functions so that each block is centred under its number.
 */
#include "arithmetic/explain_20_parts.h"

#include <string>

#include "platform/platform.h"
#include "screen/cells.h"
#include "platform/glyphs.h"

namespace {
constexpr char kDoubleBar = glyph::kDoubleVertical;
constexpr char kBar = glyph::kVertical;
constexpr char kLine = glyph::kHorizontal;
constexpr char kTee = glyph::kTeeUp;
constexpr char kBlock = glyph::kBlock;
constexpr double kSecondsPerBarBlock = 0.05;
}  // namespace

void draw_number_line_20() {
    // Each number ends in the column of its value.
    std::string numbers = "1";
    for (int n = 2; n <= 20; ++n) numbers += (n < 10 ? "   " : "  ") + std::to_string(n);
    print_at(16, number_line_20_column(1), numbers);

    print_at(17, 2, std::string(1, kDoubleBar));
    std::string scale = {kLine, kDoubleBar};
    // Columns 1 and 2 are already set; each group adds four more, so the tee of n falls on 4n - 2,
    // the last one on 78.
    for (int group = 0; group < 19; ++group) scale += {kLine, kLine, kLine, kTee};
    print_at(18, 1, scale);

    // Has to follow the scale, whose tees at these four values it overwrites on row 18.
    for (int row = 17; row <= 18; ++row) {
        print_at(row, number_line_20_column(10), std::string(1, kDoubleBar));
        print_at(row, number_line_20_column(20), std::string(1, kDoubleBar));
        print_at(row, number_line_20_column(5), std::string(1, kBar));
        print_at(row, number_line_20_column(15), std::string(1, kBar));
    }
}

void draw_first_bar_20(int a) {
    print_at(5, 20, "  ");
    for (int i = 1; i <= a; ++i) {
        // Three of every four columns are filled; the gap keeps the blocks countable.
        print_at(20, block_20_column(i), std::string(3, kBlock));
        platform::wait(kSecondsPerBarBlock);
    }
}
