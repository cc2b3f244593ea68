// The dialogue window of "Neues Projekt" and "Neuen Schüler": a short name
// and an explanation, checked before anything touches the disk.
#pragma once

#include <string>

struct NewEntry {
    std::string name;         // trimmed, at most 8 characters
    std::string explanation;  // trimmed, at most 55 characters, no "|"
};

// Opens the dialogue window with the title on its top line and takes both
// fields. False after ESC in either field; the window is closed then. Else
// the window stays open for the caller's messages.
bool ask_new_entry(const std::string& title, NewEntry& entry);

// A name that may go into a list: empty (which the list check refuses as
// taken) or a short name that does not begin with "#". Otherwise false
// after a message that names the rule.
bool usable_new_name(const std::string& name);

// The explanation as it may stand in a list file: a "|" would end the field
// and a control character would break the line, so "|" becomes "/" and
// control characters become blanks.
std::string list_safe_text(std::string text);
