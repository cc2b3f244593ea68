#include "pupils/login.h"

#include "input/keys.h"
#include "platform/cp437.h"
#include "pupils/list_files.h"
#include "pupils/selection_list.h"
#include "pupils/short_names.h"
#include "screen/windows.h"
#include "state/folders.h"
#include "state/login_results.h"
#include "state/pupil_paths.h"

namespace {

// A list file's entries in the selection list, without the names that
// could not be used as folder or file names.
void load_list(const std::string& path, const std::string& name, bool project_list) {
    try {
        load_list_tables(path, name);
    } catch (const platform::FileError& failure) {
        throw UnreadableList{failure, path, project_list};
    }
    drop_unusable_names();
}

// A choice from the list, or false after ESC or on an empty list, with the
// message that says why the login starts again.
bool chosen(const std::string& title, const std::string& empty_message) {
    choose_from_list(8, 55, title);
    if (last_key_is(kEscape)) {
        message_box_with_hint("Anmeldung ist erforderlich!");
        return false;
    }
    // ENTER on an empty list chooses no name; a folder built from it would
    // be the projects folder itself.
    if (SelectedName.empty()) {
        message_box_with_hint(empty_message);
        return false;
    }
    return true;
}

bool choose_project() {
    load_list(DataFolder + "\\projekte\\projekte.dat", "Projekte", true);
    const bool ok = chosen("< ...\\Projekte\\Projekte.Dat >", "Es sind keine Projekte eingetragen!");
    ProjectName = SelectedName;
    ProjectDescription = SelectedDescription;
    ProjectFolder = DataFolder + "\\projekte\\" + ProjectName + "\\";
    ProjectPathPart = "\\" + ProjectName + "\\";
    if (!ok) LoggingActive = 0;
    return ok;
}

bool choose_pupil() {
    load_list(ProjectFolder + "schueler.dat", "Schüler"_cp, false);
    return chosen("< ..."_cp + ProjectPathPart + "Schüler.Dat >"_cp, "In diesem Projekt sind keine Schüler eingetragen!"_cp);
}

}  // namespace

void log_in() {
    while (!choose_project() || !choose_pupil()) {
    }
    PupilName = SelectedName;
    PupilDescription = SelectedDescription;
}
