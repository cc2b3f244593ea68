#include "state/text_entry.h"

std::string EditText;
int EditRow = 1, EditCol = 78;
int EditWidth = 1;
int EditEcho = 0;

void reset_line_editor() {
    EditRow = 1, EditCol = 78, EditWidth = 1;
    EditText.clear();
    EditEcho = 0;
}
