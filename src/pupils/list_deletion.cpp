// Deleting projects and pupils: the entry leaves the list, nothing else
// changes on disk.
#include "input/keys.h"
#include "platform/cp437.h"
#include "pupils/list_files.h"
#include "pupils/list_lock.h"
#include "pupils/project_service.h"
#include "pupils/selection_list.h"
#include "pupils/service_dialogue.h"
#include "pupils/short_names.h"
#include "pupils/text_loader.h"
#include "screen/windows.h"
#include "state/folders.h"
#include "state/login_results.h"

namespace {

// What a deletion works on, and what it says.
struct DeletedList {
    std::string path;
    std::string load_name;
    std::string title;
    std::string kind;          // "Projekt", "Schüler": named in the question
    std::string what_stays;    // what the question says stays on disk
    std::string last_message;  // why the last usable entry stays
};

enum class Removal { Done, TooLong, Last };

// The login can only go on with a usable name in the list: without one
// nobody could log in again, and service mode could never be reached.
// An entry the login passes over (no short name) does not count.
bool only_usable_entry(int index) {
    if (!is_short_name(ListNames[static_cast<std::size_t>(index)])) return false;
    for (int i = 1; i <= kMaxListEntries && !ListNames[static_cast<std::size_t>(i)].empty(); ++i)
        if (i != index && is_short_name(ListNames[static_cast<std::size_t>(i)])) return false;
    return true;
}

// Under the lock: the list read again, the entry taken out if it is still
// there, and the list written back from the sorted tables. A list with
// more entries than the tables hold would lose the rest, so it stays; so
// does the last usable entry, also when another writer took the others
// meanwhile.
Removal remove_entry(const DeletedList& list, const std::string& name, const std::string& description) {
    ListLock lock(list.path);
    load_list_tables(list.path, list.load_name);
    if ((LoadedFieldCount + 1) / 2 > kMaxListEntries) return Removal::TooLong;
    for (int i = 1; i <= kMaxListEntries && !ListNames[static_cast<std::size_t>(i)].empty(); ++i) {
        if (ListNames[static_cast<std::size_t>(i)] == name && ListDescriptions[static_cast<std::size_t>(i)] == description) {
            if (only_usable_entry(i)) return Removal::Last;
            remove_list_entry(i);
            write_list_file(list.path, padded_list_text());
            break;
        }
    }
    return Removal::Done;
}

// The chosen entry shown once more, with the question; only J deletes.
bool deletion_confirmed(const DeletedList& list) {
    return answered_yes(list.kind + " " + SelectedName + " - " + SelectedDescription, list.what_stays,
                        "Wirklich aus der Liste löschen?"_cp);
}

// The choice is made without the lock, so that a teacher looking at the
// list keeps no other writer waiting; what another writer changed
// meanwhile stays, as the list is read again under the lock.
void delete_from_list(const DeletedList& list) {
    load_list_tables(list.path, list.load_name);
    choose_from_list(8, 55, list.title, SingleEntry::Shown);
    // ENTER on an empty list chooses nothing.
    if (last_key_is(kEscape) || SelectedName.empty()) return;
    if (only_usable_entry(ListSelected)) {
        message_box_with_hint(list.last_message);
        return;
    }
    if (!deletion_confirmed(list)) return;
    switch (remove_entry(list, SelectedName, SelectedDescription)) {
        case Removal::TooLong: message_box("Die Liste hat mehr als 198 Einträge und bleibt, wie sie ist!"_cp); break;
        case Removal::Last: message_box_with_hint(list.last_message); break;
        case Removal::Done: break;
    }
}

}  // namespace

void delete_project() {
    delete_from_list({DataFolder + "\\projekte\\projekte.dat", "Projekte", "< Projekt löschen >"_cp, "Projekt",
                      "Der Projektordner mit Texten und Schülerdateien bleibt erhalten."_cp,
                      "Das letzte Projekt bleibt: ohne Projekt kann sich niemand anmelden!"});
}

void delete_pupil() {
    delete_from_list({ProjectFolder + "schueler.dat", "Schüler"_cp, "< Schüler löschen  - Projekt: "_cp + ProjectName + " >",
                      "Schüler"_cp, "Logdatei und Fehlerliste bleiben erhalten."_cp,
                      "Der letzte Schüler bleibt: ohne Schüler kann sich niemand anmelden!"_cp});
}
