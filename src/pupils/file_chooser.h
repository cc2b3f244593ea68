// The choice of an exercise text from the project's class folder.
#pragma once

#include <string>

// Lists the files of ProjectFolder + ClassFolder that match mask ("*.dik",
// "*.LUE"; letters without regard to case) with the descriptions from their
// first lines, lets the pupil choose one and loads it (LoadName, LoadPath,
// LoadedText, LoadedFieldCount). LoadPath "00": left without a file;
// LoadedText is then untouched.
void choose_text_file(const std::string& mask);
