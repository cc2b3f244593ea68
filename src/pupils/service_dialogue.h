// The dialogue window of "Neues Projekt" and "Neuen Schüler": a short name,
// checked as soon as ENTER leaves its field, and then an explanation.
#pragma once

#include <string>

struct NewEntry {
    std::string name;         // trimmed, at most 8 characters
    std::string explanation;  // trimmed, at most 55 characters, no "|"
};

// Opens the dialogue window with the title on its top line.
void open_new_entry_dialogue(const std::string& title);

// The name field (it takes 8 characters) and the explanation field of the
// open dialogue. False after ESC; the window is closed then. Else the
// window stays open for the caller's messages.
bool ask_new_name(NewEntry& entry);
bool ask_explanation(NewEntry& entry);

// A name that may go into a list: a short name that does not begin with
// "#". Otherwise false after a message that names the rule (an empty name
// has a message of its own).
bool usable_new_name(const std::string& name);

// The explanation as it may stand in a list file: a "|" would end the field
// and a control character would break the line, so "|" becomes "/" and
// control characters become blanks.
std::string list_safe_text(std::string text);

// A J/N question in a window of its own over the dialogue: the lines
// centred from line 2, a blank line, the question. True for J only.
bool answered_yes(const std::string& line1, const std::string& line2, const std::string& question);
