// A teacher's file as the program's loader delivers it, with the way back
// from a place in the loaded text to the line of the file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "check/findings.h"
#include "pupils/text_loader.h"

namespace check {

struct CheckedFile {
    std::string shown;  // the name in the findings
    std::string bytes;  // the file as it lies on the disk
    DeliveredText delivered;
    std::vector<std::size_t> line_feeds;  // offsets of the line feeds of delivered.text

    // The file's line of an offset into delivered.text (a dropped
    // description line counted back in).
    int line_at(std::size_t offset) const;
    // The file's line of line n of the loaded text.
    int file_line(int loaded_line) const { return loaded_line + (delivered.description_dropped ? 1 : 0); }
    // The file's line of the first character from offset on that is
    // neither a blank nor a line feed (the offset's own line when there is none).
    int line_of_first_sign(std::size_t offset) const;

    // Puts the delivered text where the program's own readers take it
    // from (LoadedText, LoadedFieldCount), as load_text_file leaves it.
    void hand_to_readers() const;

    void error(Findings& out, int line, const std::string& text) const { out.error(shown, line, text); }
    void hint(Findings& out, int line, const std::string& text) const { out.hint(shown, line, text); }
};

// The bytes of a file delivered as the loader does it.
CheckedFile checked_file(const std::string& shown, std::string bytes);

// The largest file the checker reads: far more than any list or exercise
// text the program can show (a list shows 198 entries of about 70 bytes).
inline constexpr long long kLargestCheckedFile = 1024 * 1024;

// Reads a file without changing it and without waiting: only a regular
// file of at most kLargestCheckedFile bytes is read; a folder, a pipe
// (FIFO) or a device is not even opened. What stands at host_path is looked
// at first; the bytes are then read through the program's read-only file
// access at program_path (the same file), with its path and link rules.
// "" when the bytes were read, else why not, as a finding says it.
std::string read_host_file(const std::string& host_path, const std::string& program_path, std::string& bytes);

// Why an entry of this kind (the result of stat) is no file the program
// reads; "" for a regular file.
std::string not_a_file(unsigned mode);

// What every text file is checked for: a code page that cannot be told,
// characters the program cannot show, a file too short to be loaded.
void check_characters(const CheckedFile& file, Findings& out);

// An exercise text that is no text at all (is_no_text): one error, as the
// program refuses the whole file; true then, and nothing else is checked.
bool refused_as_no_text(const CheckedFile& file, Findings& out);

// An exercise text handed to the program's readers; false (and an error)
// when the file is too short to be loaded and the program shows a message
// instead of the text (`instead_of`: "des Diktats", "des Lückentextes").
bool hand_exercise_to_readers(const CheckedFile& file, const std::string& instead_of, Findings& out);

// An exercise text's description line, as the file chooser shows it.
void check_description(const CheckedFile& file, Findings& out);

}  // namespace check
