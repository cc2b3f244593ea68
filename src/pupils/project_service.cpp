// Creating projects and pupils.
#include "pupils/project_service.h"

#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/list_files.h"
#include "pupils/list_lock.h"
#include "pupils/selection_list.h"
#include "pupils/service_dialogue.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "state/folders.h"
#include "state/login_results.h"

bool FolderExisted = false;

namespace {

// The names in use after a refused name; the choice made there is ignored.
void show_names_in_use(const std::string& message, const std::string& title) {
    message_box(message);
    close_window();
    choose_from_list(8, 55, title);
}

enum class Outcome { Added, Taken, Full };

// The tables hold 198 entries; a list longer than that could neither be
// checked for a taken name nor shown whole.
bool list_full() { return !ListNames[kMaxListEntries].empty(); }

// What the dialogue shows when an entry was not added; false when it was.
bool refused(Outcome outcome, const std::string& taken_message, const std::string& title) {
    if (outcome == Outcome::Taken) show_names_in_use(taken_message, title);
    if (outcome == Outcome::Full) {
        message_box("Die Liste ist voll: mehr als 198 Einträge gehen nicht!"_cp);
        close_window();
    }
    return outcome != Outcome::Added;
}

// Under the lock of the project list: the name checked against the list as
// it is now, the project folder made, the entry written and, in a folder
// that is new, the class folders, the pupil folder and the pupil list.
Outcome add_project(const NewEntry& entry) {
    const std::string projects = DataFolder + "\\projekte";
    const std::string list = projects + "\\projekte.dat";
    ListLock lock(list);
    const std::string kept = load_list_tables(list, "Projekte");
    name_in_list(entry.name);
    if (FolderExisted) return Outcome::Taken;
    if (list_full()) return Outcome::Full;
    make_folder(projects, entry.name);
    const bool existed = FolderExisted;
    write_list_file(list, list_text_with_entry_in_front(kept, entry.name, entry.explanation));
    if (!existed) {
        const std::string folder = projects + "\\" + upper_case(entry.name);
        for (const char* sub : {"KLASSE2", "KLASSE3", "KLASSE4", "SCHUELER"}) make_folder(folder, sub);
        write_list_file(folder + "\\schueler.dat", kNewPupilList);
    }
    FolderExisted = existed;
    return Outcome::Added;
}

Outcome add_pupil(const NewEntry& entry) {
    const std::string list = ProjectFolder + "schueler.dat";
    ListLock lock(list);
    const std::string kept = load_list_tables(list, "Schüler"_cp);
    name_in_list(entry.name);
    if (FolderExisted) return Outcome::Taken;
    if (list_full()) return Outcome::Full;
    write_list_file(list, list_text_with_entry_in_front(kept, entry.name, entry.explanation));
    return Outcome::Added;
}

}  // namespace

void name_in_list(const std::string& name) {
    const std::string wanted = upper_case(name);
    FolderExisted = false;
    for (int i = 1; i <= kMaxListEntries + 1; ++i)
        if (upper_case(ListNames[static_cast<std::size_t>(i)]) == wanted) FolderExisted = true;
}

void make_folder(const std::string& folder, const std::string& name) {
    const std::string path = folder + "\\" + name;
    FolderExisted = platform::folder_exists(path) || platform::file_exists(path);
    if (!FolderExisted) platform::make_folder(folder + "\\" + upper_case(name));
}

void new_project() {
    for (;;) {
        NewEntry entry;
        if (!ask_new_entry("< Neuen Projektordner anlegen >", entry)) break;
        if (!usable_new_name(entry.name)) {
            close_window();
            continue;
        }
        if (refused(add_project(entry), "Projektname bereits vergeben!", "< Vergebene Projektnamen >")) continue;
        if (FolderExisted) message_box("Projektordner existiert bereits!");
        close_window();
        break;
    }
}

void new_pupil() {
    for (;;) {
        NewEntry entry;
        if (!ask_new_entry("< Neuen Schüler anlegen - Projekt: "_cp + ProjectName + " >", entry)) break;
        if (!usable_new_name(entry.name)) {
            close_window();
            continue;
        }
        if (!refused(add_pupil(entry), "Schülername bereits vergeben!"_cp, "< Vergebene Schülernamen >"_cp)) close_window();
    }
}
