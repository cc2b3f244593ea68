// The pupil's error list and bookmark files.
#pragma once

#include <string>

// A new error list: the count "0   " and no entries.
void create_error_list();

// The count in bytes 1-4 of the error list, blanks removed; 0 when they
// hold no number.
long read_error_list_count();

// The entries of an error list's content: its "|" after the count and the
// line end in front of the first entry, as the drill takes them.
long error_list_entries(const std::string& list);

// At login: a count in bytes 1-4 that differs from the entries is set to
// them, the list replaced whole. A count below the entries would hide them
// from the menu for good; one above promises parts the drill does not have.
// Gives the count.
long make_error_list_count_agree();

// Appends CR LF, the part and "|" to the error list and raises the count in
// bytes 1-4 by one, in one step under the file lock in shared-folder mode,
// so that two workstations recording for the same pupil lose neither an
// entry nor a count. Gives the new count.
long append_error_list_entry(const std::string& part);

// The error list drill empties the list and refills it with the parts that
// are wrong again. While it runs, a copy of the list as it was lies beside
// it, so that a program stopped half-way (power cut, crash) loses nothing:
// the next login puts the copy back.
std::string error_list_copy_path();
// Keeps the copy of the list and leaves the list with "0   " only.
void empty_error_list_for_drill(const std::string& saved_list);
// The drill is over and its list stands: the copy goes.
void drop_error_list_copy();
// The drill was stopped: the list as it was before, byte for byte.
void give_back_error_list(const std::string& saved_list);
// At login: a copy left by a drill that never ended becomes the list again.
void recover_error_list();
