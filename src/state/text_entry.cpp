/*
 * Holds the line editor's text and field in shared variables, whose start values reset_line_editor
 * repeats.
 */
#include "state/text_entry.h"

std::string EditText;
int EditRow = 1, EditCol = 78;
int EditWidth = 1;
int EditEcho = 0;
std::size_t EditLimit = 0;
bool EditMasked = false;

// The mask has the text's length, so positions in the field stay the same.
std::string shown_edit_text() { return EditMasked ? std::string(EditText.size(), '*') : EditText; }

void reset_line_editor() {
    EditRow = 1, EditCol = 78, EditWidth = 1;
    EditText.clear();
    EditEcho = 0;
    EditLimit = 0;
    EditMasked = false;
}
