// The pupil's log: fixed-width records of 77 bytes, only ever appended.
#pragma once

#include <cstddef>
#include <string>

// The layout of every log line, shared by the writer and the readers: 75
// characters and CR LF. A record is the time (hh:mm:ss), two blanks,
// Location in 15 characters, two blanks and the report text; the login
// separator is the date (MM-DD-YYYY), two blanks and "=" to the end.
inline constexpr std::size_t kLogLineBytes = 77;
inline constexpr std::size_t kLogTextWidth = 75;
inline constexpr std::size_t kLogTimeWidth = 8;
inline constexpr std::size_t kLogLocationAt = 10;
inline constexpr std::size_t kLogLocationWidth = 15;
inline constexpr std::size_t kLogReportAt = kLogLocationAt + kLogLocationWidth + 2;
inline constexpr std::size_t kLogDateWidth = 10;
inline constexpr char kLogSeparatorMark = '=';

// Appends one record (time, Location, text, CR LF) to the log of the pupil
// who is logged in; writes nothing while nobody is.
void write_log_line(const std::string& text);

// The 75 characters of a record before its CR LF.
std::string log_record_text(const std::string& time, const std::string& location, const std::string& text);

// Appends bytes at the end of a file, opening and closing it for this one
// write; in shared-folder mode under a whole-file lock, so that two
// workstations appending to one file never overwrite each other's lines.
void append_to_file(const std::string& program_path, const std::string& bytes);

// The line that separates one login from the next: the date, two blanks
// and "=" up to 75 characters, then CR LF.
void append_login_separator();
