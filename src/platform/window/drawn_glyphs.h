// The glyphs the window draws itself instead of taking them from the font:
// the box lines (single and double), the shades and the half and full
// blocks. Drawn to the cell's own size, every line runs to the cell's edge
// at the same place in every glyph, so frames join without gaps, and the
// shade patterns tile across neighbouring cells.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::window {

// True for the bytes drawn here (176..223 in code page 437).
bool is_drawn_glyph(std::uint8_t byte);

// Coverage 0..255 per pixel, row by row, width x height; only for a drawn
// glyph. The shade patterns repeat every 2 columns and 4 rows, so cells
// of an even width and a height divisible by 4 tile without a seam.
std::vector<std::uint8_t> draw_glyph(std::uint8_t byte, int width, int height);

// Thickness of a single line in pixels for a cell this wide.
int line_thickness(int width);

}  // namespace platform::window
