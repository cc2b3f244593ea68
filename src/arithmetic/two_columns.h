// Numbers of the drills and explanations written right-aligned in two
// character positions: 7 gives " 7", 81 gives "81".
#pragma once

#include <string>

#include "screen/text.h"

inline std::string two_columns(int n) { return right_part(number_text(n), 2); }
