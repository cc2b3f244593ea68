// Deleting projects and pupils: the entry leaves the list, nothing else
// changes on disk.
#include "input/keys.h"
#include "platform/cp437.h"
#include "pupils/list_files.h"
#include "pupils/list_lock.h"
#include "pupils/project_service.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "screen/windows.h"
#include "state/folders.h"
#include "state/login_results.h"

namespace {

enum class Removal { Done, TooLong };

// Under the lock: the list read again, the entry taken out if it is still
// there, and the list written back from the sorted tables. A list with
// more entries than the tables hold would lose the rest, so it stays.
Removal remove_entry(const std::string& path, const std::string& load_name, const std::string name,
                     const std::string description) {
    ListLock lock(path);
    load_list_tables(path, load_name);
    if ((LoadedFieldCount + 1) / 2 > kMaxListEntries) return Removal::TooLong;
    for (int i = 1; i <= kMaxListEntries && !ListNames[static_cast<std::size_t>(i)].empty(); ++i) {
        if (ListNames[static_cast<std::size_t>(i)] == name && ListDescriptions[static_cast<std::size_t>(i)] == description) {
            remove_list_entry(i);
            write_list_file(path, padded_list_text());
            break;
        }
    }
    return Removal::Done;
}

// The choice is made without the lock, so that a teacher looking at the
// list keeps no other writer waiting; what another writer changed
// meanwhile stays, as the list is read again under the lock.
void delete_from_list(const std::string& path, const std::string& load_name, const std::string& title) {
    load_list_tables(path, load_name);
    choose_from_list(8, 55, title);
    // ENTER on an empty list chooses nothing.
    if (last_key_is(kEscape) || SelectedName.empty()) return;
    if (remove_entry(path, load_name, SelectedName, SelectedDescription) == Removal::TooLong)
        message_box("Die Liste hat mehr als 198 Einträge und bleibt, wie sie ist!"_cp);
}

}  // namespace

void delete_project() {
    delete_from_list(DataFolder + "\\projekte\\projekte.dat", "Projekte", "< Projekt löschen >"_cp);
}

void delete_pupil() {
    delete_from_list(ProjectFolder + "schueler.dat", "Schüler"_cp,
                     "< Schüler löschen  - Projekt: "_cp + ProjectName + " >");
}
