// The free-text gap: the pupil types the word into the gap field.
#pragma once

void edit_free_gap();

// One-line input inside a gap field at (row, col), width characters wide.
// Starts empty and shows the gap's stored entry while it is empty; typed
// text stands on "_". Ends on ENTER, TAB, Shift+TAB, cursor up or down or
// F10 (EditText kept) or ESC (EditText emptied); the key stays in LastKey.
void edit_gap_text(int row, int col, int width);
