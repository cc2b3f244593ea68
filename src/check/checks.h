// The checks of each kind of teacher's file. Each reads the file with the
// program's own loader and rules and adds what it finds.
#pragma once

#include <string>
#include <vector>

#include "check/checked_file.h"
#include "check/findings.h"

namespace check {

void check_dictation(const CheckedFile& file, Findings& out);
void check_cloze_text(const CheckedFile& file, Findings& out);

enum class ListKind { Projects, Pupils };
// The names of the list's entries, upper-cased, in the file's order, each
// with its line: what the folder walk needs to find the projects.
struct ListedName {
    std::string name;
    int line = 1;
    bool usable = false;  // a short name the login takes
};
std::vector<ListedName> check_list_file(const CheckedFile& file, ListKind kind, Findings& out);

// The configured shared folder ("" in local mode) and its line: whether
// it is there depends on where the file lies.
struct SharedFolder {
    std::string folder;
    int line = 1;
};
SharedFolder check_config_file(const CheckedFile& file, Findings& out);

}  // namespace check
