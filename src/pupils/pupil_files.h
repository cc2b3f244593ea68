// The pupil's error list and bookmark files.
#pragma once

#include <string>

// A new error list: the count "0   " and no entries.
void create_error_list();

// The count in bytes 1-4 of the error list, blanks removed; 0 when they
// hold no number.
long read_error_list_count();
