// Writing the project and pupil lists ("projekte.dat", "schueler.dat").
//
// Two layouts of the same format: a new entry is put as one line in front
// of what the file held, and after a deletion the whole list is written
// again from the sorted tables, names in upper case and padded. Readers
// treat both alike.
#pragma once

#include <string>

// Reads a list file into the selection list tables (emptied first, then
// filled and sorted), showing load_name while it loads. Returns the text as
// the loader delivered it, before the tables were filled from it, which is
// what the adding writer builds on.
std::string load_list_tables(const std::string& path, const std::string& load_name);

// What a new list holds: the guest login, without a line end.
inline constexpr const char* kNewPupilList = "Gast  | Gastlogin |";

// The list text with a new entry in front: loaded_text is LoadedText as the
// loader delivered the list, its line feeds become CR LF again.
std::string list_text_with_entry_in_front(const std::string& loaded_text, const std::string& name,
                                          const std::string& description);

// The entries of the selection list tables, from slot 1 to the first empty
// name, one padded line each: name and description padded to 8 and 55,
// never cut, so every entry reads back as it was read.
std::string padded_list_text();

// Takes entry index out of the tables; the entries after it move up.
void remove_list_entry(int index);

// Replaces a list file with text; a failure leaves the old file whole. The
// caller holds the list's lock (list_lock.h); temporary files of earlier
// replaces that were cut off are removed first.
void write_list_file(const std::string& path, const std::string& text);
