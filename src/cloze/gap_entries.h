// The pupil's entries in the gaps of the cloze text being worked on.
#pragma once

#include <string>
#include <vector>

extern std::vector<std::string> GapEntry;  // index = gap number
extern int CurrentGap;

// First character of the current gap's entry, or a blank when there is none.
char current_gap_entry_first_char();
