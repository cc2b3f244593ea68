// The German words for a file the program was refused: which file, what
// this account may not do with it, and what the teacher can do.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

// The lines of the message for a refusal that names its file; empty for a
// failure that the error number alone reports.
std::vector<std::string> refusal_lines(const platform::FileError& failure);

// A file or folder as a teacher finds it: below the data folder without
// the data folder's own path, cut at the front when it is too long for a
// message line.
std::string shown_path(const std::string& program_path);
