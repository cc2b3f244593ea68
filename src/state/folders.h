// Where the program's data live, in the program's path form ("C:\...").
#pragma once

#include <string>

extern std::string StartFolder;  // the folder the program was started in
extern std::string DataFolder;   // root of all data: StartFolder or the shared folder
// "Klasse2", "Klasse3" or "Klasse4": the project sub-folder whose texts
// the dictation and cloze modules offer; set by the menu.
extern std::string ClassFolder;
// The folder being looked for while a file operation on it may find it
// missing, for the error message; "" otherwise (it names the pupil folder).
extern std::string SoughtFolder;

// DataFolder for a configured shared folder: one trailing "\" removed; a
// host path such as "/srv/timbo" is taken in the program's form.
std::string data_folder_for(const std::string& network_folder);
