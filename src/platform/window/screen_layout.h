// Where the 80 x 25 cells go in a window of a given size. Cells are twice
// as high as wide; the width is even and the height a multiple of 4, so the
// shade patterns tile. The screen is as large as fits and centred, and what
// is left around it is the border.
#pragma once

namespace platform::window {

inline constexpr int kSmallestCellWidth = 8;  // 640 x 400 pixels

struct ScreenLayout {
    int cell_width = kSmallestCellWidth;
    int cell_height = 2 * kSmallestCellWidth;
    int left = 0;  // top-left corner of the screen in the window
    int top = 0;

    int screen_width() const;
    int screen_height() const;
    friend bool operator==(const ScreenLayout&, const ScreenLayout&) = default;
};

// The largest screen that fits; a window below 640 x 400 gets the smallest
// cells, cut off at the right and bottom.
ScreenLayout layout_for_window(int window_width, int window_height);

// The cell width for a new window: about four fifths of the usable area of
// the display, at least the smallest cells.
int cell_width_for_display(int usable_width, int usable_height);

// The window for cells of this width: the screen and a border one cell wide.
void window_size_for_cells(int cell_width, int& window_width, int& window_height);

}  // namespace platform::window
