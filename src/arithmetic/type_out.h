// Texts of the explanations that appear letter by letter.
#pragma once

#include <string>

// Writes the text at (row, col) one more character at a time, waiting
// 0.06 s after each; blanks take their turn like letters.
void type_out_text(int row, int col, const std::string& text);
