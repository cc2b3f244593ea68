// The pupil's error list and bookmark files.
#pragma once

#include <string>
#include <vector>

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
// it (NAME.alt), and the drill holds that copy locked - a lock the file
// server keeps across workstations - for as long as it runs. So a copy
// whose lock can be taken belongs to a drill that is gone (power cut,
// crash, the error trap): only then is it merged back. Every change of the
// list happens under the list's own lock (a file beside it), so that what
// another workstation records meanwhile is never overwritten.
std::string error_list_copy_path();

enum class DrillStart { Started, Empty, Busy };
// Merges a copy left behind, keeps the copy of the list (saved_list gets
// its content) and leaves the list with "0   " only. Busy: a drill of this
// pupil runs on another workstation; Empty: the list has no entries.
DrillStart begin_error_list_drill(std::string& saved_list);
// The drill is over and its list stands (what was wrong again and what was
// recorded elsewhere meanwhile): the copy goes.
void finish_error_list_drill();
// The drill was stopped: the list as it was before, together with what
// other workstations recorded meanwhile; `recorded` are the parts this
// drill put into the list, which go again.
void stop_error_list_drill(const std::string& saved_list, const std::vector<std::string>& recorded);
// At login and before a dictation: a copy whose drill is gone is merged
// back into the list (what was recorded meanwhile stays). A copy that is
// no well-formed list (count and entries) never replaces the list: it is
// kept aside as NAME.defekt. True when a copy was put aside.
bool recover_error_list();
