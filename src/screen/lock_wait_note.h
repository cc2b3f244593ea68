// The note on the hint line while the program waits for a file that
// another workstation holds locked; the file services show it through the
// hook that the start-up installs.
#pragma once

#include <string>

// The note's text (CP437), shorter than 60 characters.
std::string lock_wait_note_text();

// shown true: the hint line is kept and the note written over it; false:
// the hint line comes back as it was.
void show_lock_wait_note(bool shown);

// Forgets the kept hint row.
void reset_lock_wait_note();
