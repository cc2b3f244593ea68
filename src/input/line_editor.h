// The one-line text editor: typed characters are appended, Backspace
// removes the last one; the field shows the last EditWidth characters.
#pragma once

#include "state/text_entry.h"

// Lets the user type one line at (row, col). Ends on Enter, TAB, Shift+TAB,
// cursor up or down (text kept) or ESC (text emptied); the ending key stays
// in LastKey. With a limit the field takes at most that many characters.
// F5 calls on_f5, where given, and the field stays open as it was.
void edit_line(int row, int col, int width, std::size_t limit = 0, void (*on_f5)() = nullptr);

// The same for a code: at most width characters, each shown as "*".
void edit_secret(int row, int col, int width);

// Applies LastKey to EditText.
void edit_apply_key();

// A character the editors take into EditText: the printable characters up
// to 175 and ß. Everything else (the box and shade characters, the Greek
// and mathematical signs from 176 on, control characters) cannot be typed.
constexpr bool is_typeable(unsigned char c) { return (c >= 32 && c <= 175) || c == 225; }
