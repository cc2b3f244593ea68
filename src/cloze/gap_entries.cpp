/*
 * Keeps the gap entries and the current gap number; a number outside the table reads as a blank
 * entry.
 */
#include "cloze/gap_entries.h"

std::vector<std::string> GapEntry;
int CurrentGap = 0;

char current_gap_entry_first_char() {
    if (CurrentGap < 0 || static_cast<std::size_t>(CurrentGap) >= GapEntry.size()) return ' ';
    const std::string& entry = GapEntry[static_cast<std::size_t>(CurrentGap)];
    return entry.empty() ? ' ' : entry[0];
}
