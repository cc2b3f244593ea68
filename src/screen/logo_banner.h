// The program's name in block letters, with its drop shadow, for the box
// of the logo screen.
#pragma once

#include <array>
#include <string>

inline constexpr int kBannerWidth = 59;  // the interior of the logo's box

// Nine rows of kBannerWidth characters: the eight rows of the letters in
// "▓" and their shadow in "░", then the row below them, which holds only
// shadow. Index 0 of a row is the box's first interior column.
std::array<std::string, 9> banner_rows();
