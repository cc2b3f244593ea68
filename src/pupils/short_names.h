// Names from the list files become folder names (projects) and the stems
// of file names (pupils), so only a valid short name may reach the file
// system.
#pragma once

#include <string>

// 1 to 8 characters, none of them a blank, a control character, a path or
// drive separator, a wildcard or another character a short name cannot hold.
bool is_short_name(const std::string& name);

// The rule in one line, for the teacher whose typed name breaks it.
std::string short_name_rule();

// Removes every entry of the selection list whose name is no short name and
// says so in one message; the other entries stay usable in their order.
void drop_unusable_names();
