#include "platform/window/screen_layout.h"

#include <algorithm>

#include "platform/platform.h"

namespace platform::window {

namespace {

// The cell height is twice the width: 80 columns of w and 25 rows of 2w.
constexpr int kWidthUnits = kColumns;   // screen width in cell widths
constexpr int kHeightUnits = 2 * kRows;  // screen height in cell widths

int even_at_least_smallest(int w) { return std::max(kSmallestCellWidth, w - w % 2); }

}  // namespace

int ScreenLayout::screen_width() const { return kColumns * cell_width; }
int ScreenLayout::screen_height() const { return kRows * cell_height; }

ScreenLayout layout_for_window(int window_width, int window_height) {
    ScreenLayout out;
    out.cell_width = even_at_least_smallest(std::min(window_width / kWidthUnits, window_height / kHeightUnits));
    out.cell_height = 2 * out.cell_width;
    out.left = std::max(0, (window_width - out.screen_width()) / 2);
    out.top = std::max(0, (window_height - out.screen_height()) / 2);
    return out;
}

int cell_width_for_display(int usable_width, int usable_height) {
    const int w = std::min(usable_width * 4 / 5 / (kWidthUnits + 2), usable_height * 4 / 5 / (kHeightUnits + 2));
    return even_at_least_smallest(w);
}

void window_size_for_cells(int cell_width, int& window_width, int& window_height) {
    window_width = (kWidthUnits + 2) * cell_width;
    window_height = (kHeightUnits + 2) * cell_width;
}

}  // namespace platform::window
