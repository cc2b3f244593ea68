// The choice of an exercise text from the project's class folder.
#pragma once

#include <string>

// Lists the files of ProjectFolder + ClassFolder that match mask ("*.dik",
// "*.LUE"; letters without regard to case) with the descriptions from their
// first lines, lets the pupil choose one and loads it (LoadName, LoadPath,
// LoadedText, LoadedFieldCount). LoadPath "00": left without a file;
// LoadedText is then untouched.
void choose_text_file(const std::string& mask);

// Tells the pupil in plain words that the chosen text cannot be worked
// ("Mit dem Lückentext" or "Mit dem Diktat", LoadName, "stimmt etwas
// nicht."), and the teacher below it where (a line of the file, or "") and
// what is wrong. Every line fits the window, however long the name. Waits for a key. true: the folder has
// other texts to choose; false: the text was the only one, which the
// chooser would take again at once.
bool refuse_text_file(const std::string& with_what, const std::string& where, const std::string& fault);
