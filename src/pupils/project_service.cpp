// Creating projects and pupils.
#include "pupils/project_service.h"

#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/list_files.h"
#include "pupils/list_lock.h"
#include "pupils/selection_list.h"
#include "pupils/service_dialogue.h"
#include "pupils/text_loader.h"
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

enum class Outcome { Added, Taken, Full, Completed, FileInTheWay };

// What "Neues Projekt" did, for its messages.
struct ProjectResult {
    Outcome outcome = Outcome::Added;
    bool folder_existed = false;
    std::vector<std::string> made;  // parts of a folder that was there: what was missing
};

const char* const kProjectParts[] = {"KLASSE2", "KLASSE3", "KLASSE4", "SCHUELER"};

// The tables hold 198 entries; a list longer than that could neither be
// checked for a taken name nor shown whole.
bool list_full() { return !ListNames[kMaxListEntries].empty(); }

// What the dialogue shows when an entry was not added; false when it was.
// The window is closed when it returns true.
bool refused(Outcome outcome, const std::string& taken_message, const std::string& title) {
    if (outcome == Outcome::Taken) show_names_in_use(taken_message, title);
    if (outcome == Outcome::Full) {
        message_box("Die Liste ist voll: mehr als 198 Einträge gehen nicht!"_cp);
        close_window();
    }
    if (outcome == Outcome::FileInTheWay) {
        message_box("Kein Projektordner möglich: eine Datei trägt schon diesen Namen!"_cp);
        close_window();
    }
    return outcome == Outcome::Taken || outcome == Outcome::Full || outcome == Outcome::FileInTheWay;
}

std::string projects_folder() { return DataFolder + "\\projekte"; }

// A pupil list that is missing, or too short to hold an entry (a login
// that looked for the missing list made it empty), lets nobody log in: it
// counts as a missing part.
bool pupil_list_missing(const std::string& path) {
    return !platform::file_exists(path) || delivered_text(platform::read_file(path, false)).short_file;
}

// The parts of a project folder that are missing, made; what is there is
// left as it is. The pupil list of a folder in use is written under its
// own lock, as a teacher may be adding a pupil to it.
std::vector<std::string> complete_project_tree(const std::string& folder, bool in_use) {
    std::vector<std::string> made;
    for (const char* part : kProjectParts) {
        make_folder(folder, part);
        if (!FolderExisted) made.emplace_back(part);
    }
    const std::string pupils = folder + "\\schueler.dat";
    if (pupil_list_missing(pupils)) {
        std::optional<ListLock> lock;
        if (in_use) lock.emplace(pupils);
        if (pupil_list_missing(pupils)) {
            write_list_file(pupils, kNewPupilList);
            made.emplace_back("schueler.dat");
        }
    }
    return made;
}

bool tree_complete(const std::string& folder) {
    for (const char* part : kProjectParts)
        if (!platform::folder_exists(folder + "\\" + part)) return false;
    return !pupil_list_missing(folder + "\\schueler.dat");
}

// A new project's tree is made whole in a hidden folder beside it and
// then takes its name in one step: a failure on the way leaves no project
// folder at all. A hidden folder left by such a failure is taken up again.
void build_new_project_tree(const std::string& folder, const std::string& name) {
    const std::string building = projects_folder() + "\\." + name + ".neu";
    platform::make_folder(building);
    complete_project_tree(building, false);
    platform::move_folder_into_place(building, folder);
}

// Under the lock of the project list: the name checked against the list
// as it is now; a listed project whose tree lacks parts gets them; a new
// one gets its whole tree and then its entry in front of the list.
ProjectResult add_project(const NewEntry& entry) {
    const std::string list = projects_folder() + "\\projekte.dat";
    ListLock lock(list);
    const std::string kept = load_list_tables(list, "Projekte");
    const std::string folder = projects_folder() + "\\" + upper_case(entry.name);
    name_in_list(entry.name);
    const bool listed = FolderExisted;
    if (listed && platform::folder_exists(folder) && tree_complete(folder)) return {Outcome::Taken, false, {}};
    if (!listed && list_full()) return {Outcome::Full, false, {}};
    if (platform::file_exists(folder)) return {Outcome::FileInTheWay, false, {}};
    ProjectResult result{listed ? Outcome::Completed : Outcome::Added, platform::folder_exists(folder), {}};
    if (result.folder_existed) result.made = complete_project_tree(folder, true);
    else build_new_project_tree(folder, upper_case(entry.name));
    if (!listed) write_list_file(list, list_text_with_entry_in_front(kept, entry.name, entry.explanation));
    FolderExisted = result.folder_existed;
    return result;
}

// What was made in a folder that was there already.
void report_made(const std::vector<std::string>& made) {
    if (made.empty()) return;
    std::string parts;
    for (const std::string& part : made) parts += (parts.empty() ? "" : ", ") + part;
    message_box("Fehlende Teile angelegt: " + parts);
}

void report_project(const ProjectResult& result) {
    if (result.outcome == Outcome::Completed)
        message_box("Das Projekt war schon eingetragen; sein Ordner ist jetzt vollständig."_cp);
    else if (result.folder_existed) message_box("Projektordner existiert bereits!");
    report_made(result.made);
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

// The list as it is now, read without its lock: only to refuse a taken
// name before the explanation is typed; the writer checks again.
bool listed(const std::string& path, const std::string& load_name, const std::string& name) {
    load_list_tables(path, load_name);
    name_in_list(name);
    return FolderExisted;
}

// Files of an earlier pupil of that name: the new pupil would carry on
// that child's log and error list, so the teacher decides.
bool files_taken_over(const std::string& name) {
    const std::string stem = ProjectFolder + "schueler\\" + name;
    std::string found;
    for (const auto& [ending, what] : {std::pair{".log", "Logdatei"}, {".der", "Fehlerliste"}, {".dab", "Lesezeichen"}})
        if (platform::file_exists(stem + ending)) found += (found.empty() ? "" : ", ") + std::string(what);
    if (found.empty()) return true;
    return answered_yes("Für diesen Namen gibt es schon Dateien: "_cp + found + ".",
                        "Sie stammen von einem früheren Schüler dieses Namens."_cp,
                        "Dateien übernehmen? Sonst einen anderen Namen wählen."_cp);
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
    const std::string title = "< Neuen Projektordner anlegen >";
    const std::string list = projects_folder() + "\\projekte.dat";
    for (;;) {
        open_new_entry_dialogue(title);
        NewEntry entry;
        if (!ask_new_name(entry)) break;
        if (!usable_new_name(entry.name)) {
            close_window();
            continue;
        }
        // A listed name needs no explanation: it is either taken or its
        // project lacks parts of its tree, which are made now.
        if (!listed(list, "Projekte", entry.name) && !ask_explanation(entry)) break;
        const ProjectResult result = add_project(entry);
        if (refused(result.outcome, "Projektname bereits vergeben!", "< Vergebene Projektnamen >")) continue;
        report_project(result);
        close_window();
        break;
    }
}

void new_pupil() {
    const std::string title = "< Neuen Schüler anlegen - Projekt: "_cp + ProjectName + " >";
    const std::string list = ProjectFolder + "schueler.dat";
    for (;;) {
        open_new_entry_dialogue(title);
        NewEntry entry;
        if (!ask_new_name(entry)) break;
        if (!usable_new_name(entry.name)) {
            close_window();
            continue;
        }
        if (listed(list, "Schüler"_cp, entry.name)) {
            show_names_in_use("Schülername bereits vergeben!"_cp, "< Vergebene Schülernamen >"_cp);
            continue;
        }
        if (!files_taken_over(entry.name)) {
            close_window();
            continue;
        }
        if (!ask_explanation(entry)) break;
        if (!refused(add_pupil(entry), "Schülername bereits vergeben!"_cp, "< Vergebene Schülernamen >"_cp)) close_window();
    }
}
