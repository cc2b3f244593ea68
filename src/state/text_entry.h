// The text-entry state: the line editor's text and field, which the key
// reader echoes while it waits and clearing the work area resets.
#pragma once

#include <cstddef>
#include <string>

extern std::string EditText;  // no length limit
extern int EditRow, EditCol;  // position of the field
extern int EditWidth;         // display width of the field
extern int EditEcho;          // 1 while editing: read_key draws the field
extern std::size_t EditLimit; // most characters the field takes; 0: no limit
extern bool EditMasked;       // the field shows "*" for every character (a code)

// What the field shows of EditText: the text, or one "*" per character.
std::string shown_edit_text();

// Editor position and state as at start-up.
void reset_line_editor();
