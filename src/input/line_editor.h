// The one-line text editor: typed characters are appended, Backspace
// removes the last one; the field shows the last EditWidth characters.
#pragma once

#include "state/text_entry.h"

// Lets the user type one line at (row, col). Ends on Enter, TAB, Shift+TAB,
// cursor up or down (text kept) or ESC (text emptied); the ending key stays
// in LastKey.
void edit_line(int row, int col, int width);

// Applies LastKey to EditText.
void edit_apply_key();
