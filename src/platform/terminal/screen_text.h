// What the terminal shows besides the colours: the glyph of each byte and
// the message for a window that is too small. Pure, for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::terminal {

// The Unicode glyph shown for a byte of video memory; byte 0 is a blank.
char32_t glyph_for(std::uint8_t byte);

// The German message for a terminal of columns x rows that is smaller than
// 80 x 25, word-wrapped to the columns there are (at most 80).
std::vector<std::wstring> too_small_lines(int columns, int rows);

}  // namespace platform::terminal
