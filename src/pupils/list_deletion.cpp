// Deleting projects and pupils: the entry leaves the list, nothing else
// changes on disk.
#include "input/keys.h"
#include "platform/cp437.h"
#include "pupils/list_files.h"
#include "pupils/list_lock.h"
#include "pupils/login_results.h"
#include "pupils/project_service.h"
#include "pupils/selection_list.h"
#include "shell/folders.h"

namespace {

// The chosen entry taken out and the list written again from the sorted
// tables. The choice is made without the lock, so that a teacher looking
// at the list keeps no other writer waiting; under the lock the list is
// read again, and what another writer added meanwhile stays in it.
void delete_from_list(const std::string& path, const std::string& load_name, const std::string& title) {
    load_list_tables(path, load_name);
    choose_from_list(8, 55, title);
    // ENTER on an empty list chooses nothing.
    if (!last_key_is(kEscape) && !SelectedName.empty()) {
        const std::string name = SelectedName;
        const std::string description = SelectedDescription;
        ListLock lock(path);
        load_list_tables(path, load_name);
        for (int i = 1; i <= kMaxListEntries && !ListNames[static_cast<std::size_t>(i)].empty(); ++i) {
            if (ListNames[static_cast<std::size_t>(i)] != name || ListDescriptions[static_cast<std::size_t>(i)] != description)
                continue;
            remove_list_entry(i);
            write_list_file(path, padded_list_text());
            break;
        }
    }
}

}  // namespace

void delete_project() {
    delete_from_list(DataFolder + "\\projekte\\projekte.dat", "Projekte", "< Projekt löschen >"_cp);
}

void delete_pupil() {
    delete_from_list(ProjectFolder + "schueler.dat", "Schüler"_cp,
                     "< Schüler löschen  - Projekt: "_cp + ProjectName + " >");
}
