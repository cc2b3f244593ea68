// Which files the checker looks at: one file by its name, a data folder
// the way the program finds its files in it, any other folder file by file.
#pragma once

#include <string>

#include "check/findings.h"

namespace check {

enum class FileKind { Dictation, Cloze, Projects, Pupils, Config, Unknown };

// The kind of a teacher's file by its name, without regard to case:
// "*.dik", "*.lue", "projekte.dat", "schueler.dat", "timbo.cfg".
FileKind kind_of(const std::string& file_name);

// Checks one file of a known kind; shown names it in the findings.
void check_file(const std::string& host_path, const std::string& shown, FileKind kind, Findings& out);

// The same for the bytes of such a file. A shared folder named in a
// configuration is looked for from the folder the program runs in.
void check_text(const std::string& shown, std::string bytes, FileKind kind, Findings& out);

// A data folder (it holds "timbo.cfg" or "projekte"): the configuration,
// the project list, every project's pupil list and class folders with
// their texts. Any other folder: every file of a known kind in it and
// below it.
void check_folder(const std::string& host_folder, const std::string& shown, Findings& out);

}  // namespace check
