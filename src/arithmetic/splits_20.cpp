/*
 * Lists the splits of the second number, links one of them to the task by a line and removes that
 * line and the typed sentence again, with split_row giving list and connector the same row for a
 * split.
 */
#include "arithmetic/explain_20_parts.h"

#include <string>

#include "screen/cells.h"
#include "screen/text.h"
#include "platform/glyphs.h"

namespace {
constexpr char kBar = glyph::kVertical;
constexpr char kLine = glyph::kHorizontal;
constexpr char kTopRight = glyph::kTopRight;
constexpr char kBottomLeft = glyph::kBottomLeft;
constexpr char kBottomRight = glyph::kBottomRight;

// The list starts on row 4: the split b = i + (b - i) stands on row i + 3.
constexpr int split_row(int i) { return i + 3; }
constexpr int kListColumn = 65;
constexpr int kConnectorColumn = 77;
constexpr int kConnectorBottom = 14;

std::string spaced(int n) { return number_text(n) + " "; }
}  // namespace

void show_splits(int b) {
    // b = 7 fills rows 4 to 9, b = 1 prints nothing. With one-digit numbers a line ends in column
    // 75, just before the connector.
    for (int i = 1; i <= b - 1; ++i) print_at(split_row(i), kListColumn, spaced(b) + "=" + spaced(i) + "+" + spaced(b - i));
}

void draw_split_connector(int k) {
    print_at(split_row(k), kConnectorColumn - 1, std::string{kLine, kTopRight});
    // For k = 3 the corner is on row 6 and the bars fill rows 7 to 13.
    for (int row = split_row(k) + 1; row <= kConnectorBottom - 1; ++row) print_at(row, kConnectorColumn, std::string(1, kBar));
    print_at(kConnectorBottom, 15, kBottomLeft + std::string(61, kLine) + kBottomRight);
    print_at(kConnectorBottom - 1, 15, "^");
}

// Needs the k of the draw call; with another one, part of the line stays on the screen.
void erase_split_connector(int k) {
    print_at(split_row(k), kConnectorColumn - 1, "  ");
    for (int row = split_row(k) + 1; row <= kConnectorBottom - 1; ++row) print_at(row, kConnectorColumn, " ");
    print_at(kConnectorBottom, 15, std::string(63, ' '));
    print_at(kConnectorBottom - 1, 15, " ");
}

void clear_split_line() {
    print_at(5, 30, std::string(29, ' '));
    print_at(6, 15, std::string(47, ' '));
    // The blanks on row 6 run from column 15 to 61 and wipe out this edge, so it is drawn last.
    print_at(6, 25, std::string(1, kBar));  // the task frame's right edge
}
