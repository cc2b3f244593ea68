#include "shell/login_period.h"

#include <string>
#include <vector>

#include "dictation/dictation_module.h"
#include "dictation/part_speech.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/log_writer.h"
#include "pupils/login.h"
#include "pupils/pupil_files.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "shell/program.h"
#include "shell/refusal_messages.h"
#include "state/login_results.h"
#include "state/pupil_paths.h"
#include "state/settings.h"

namespace {

void greet_first_login() {
    create_error_list();
    ErrorListCount = 0;
    open_window(0, 13, 0, 44);
    window_print_centered(2, "Hallo " + PupilName + "!");
    const std::string lines[] = {
        "Nun beginnst du das erste Mal mit",
        "TIMBO zu arbeiten. Ich hoffe, dass es"_cp,
        "dir Spaß macht."_cp,
        "In der untersten Zeile, die dunkel ist,",
        "findest du immer einen Hinweis, welche",
        "Taste du gerade drücken kannst, oder"_cp,
        "was du tun sollst.",
        "                      Na dann mal los!",
    };
    int line = 4;
    for (const std::string& text : lines) window_print_at(line++, 2, text);
    wait_any_key();
    close_window();
    show_hint_line(" ");
}

// One of the two offers to a returning pupil: true when the pupil says J.
bool offer_accepted(const std::string& line4, const std::string& line5, const std::string& line6,
                    const std::string& line7) {
    open_window(0, 9, 0, 36);
    window_print_centered(2, "Hallo " + PupilName + " !");
    window_print_centered(4, line4);
    window_print_centered(5, line5);
    window_print_centered(6, line6);
    window_print_centered(7, line7);
    show_hint_line(" [J] oder [N] drücken"_cp);
    read_key();
    close_window();
    show_hint_line(" ");
    return upper_case(LastKey) == "J";
}

// The pupil's log and error list are written from the first moment on:
// each must be writable where it is, or, where it is still to be made, its
// folder must let this account make it. Asked of the host without trying,
// so that nothing is written for a pupil who cannot work. "" when all is
// well, else what the teacher has to open up: the file, or the folder.
std::string unwritable_pupil_place() {
    for (const std::string& path : {LogFilePath, ErrorListPath}) {
        if (platform::may_write(path)) continue;
        return platform::file_exists(path) ? path : PupilFolder;
    }
    return "";
}

// A pupil file that is a folder, a pipe or a device: nothing can be kept in
// it, so the pupil is not logged in. "" when there is none.
std::string pupil_file_of_wrong_kind() {
    const std::string stem = PupilFolder + PupilName;
    for (const std::string& path : {LogFilePath, ErrorListPath, stem + ".alt", stem + ".dab"}) {
        if (!platform::file_exists(path) && !platform::folder_exists(path)) continue;
        try {
            platform::close_file(platform::open_file(path, false, platform::Access::read));
        } catch (const platform::FileError& e) {
            if (e.refusal == platform::Refusal::not_a_file) return path;
            throw;
        }
    }
    return "";
}

// Why the login cannot go on, in a window that waits for a key.
void tell(const std::vector<std::string>& lines) {
    show_hint_line("Beliebige Taste drücken"_cp);
    message_window(lines);
    show_hint_line(" ");
}

// A pupil whose files cannot be used is not logged in: nothing may be
// written under this pupil's name, and F2 shows no log while the window
// with `lines` waits.
void refuse_login(std::vector<std::string> lines) {
    PupilName.clear();
    PupilFolder.clear();
    ErrorListPath.clear();
    LogFilePath.clear();
    lines.push_back("Bitte der Lehrkraft Bescheid sagen.");
    tell(lines);
}

// A pupil who could not save anything, or whose file is of the wrong kind,
// is not logged in: the window says where, and the login begins again with
// the projects.
bool pupil_files_writable() {
    if (const std::string place = unwritable_pupil_place(); !place.empty()) {
        refuse_login({"Hier kann nichts gespeichert werden:", shown_path(place), "Dieser Zugang hat dort kein Schreibrecht."});
        return false;
    }
    if (const std::string wrong = pupil_file_of_wrong_kind(); !wrong.empty()) {
        refuse_login(refusal_lines(platform::FileError{platform::error::kAccessRefused, "", platform::Refusal::not_a_file, wrong}));
        return false;
    }
    return true;
}

// The words for a list the login could not read: the refusal's own, or
// for a failure without one, the list and what stands in the way.
std::vector<std::string> unreadable_list_lines(const UnreadableList& list) {
    std::vector<std::string> lines = refusal_lines(list.failure);
    if (lines.empty()) {
        const bool outside = list.failure.refusal == platform::Refusal::outside;
        lines = {"Kann diese Liste nicht lesen:", shown_path(list.path),
                 outside ? "Eine Verknüpfung führt aus dem Datenordner hinaus."_cp
                 : list.failure.number == platform::error::kPathNotFound ? "Der Ordner dazu fehlt."
                                                                           : "Der Zugriff wurde verweigert."};
    }
    lines.push_back(list.project_list ? "Ohne Projektliste endet TIMBO hier." : "Bitte der Lehrkraft Bescheid sagen.");
    return lines;
}

// The login's choices; false when a list could not be read (the window
// has said which), so that the login begins again with the projects. A
// project list that cannot be read ends the program: nobody can log in.
bool pupil_chosen() {
    try {
        log_in();
        return true;
    } catch (const UnreadableList& list) {
        PupilName.clear();
        tell(unreadable_list_lines(list));
        if (list.project_list) quit_program(1);
        return false;
    }
}

void set_pupil_paths() {
    PupilFolder = ProjectFolder + "schueler\\";
    ErrorListPath = PupilFolder + PupilName + ".der";
    LogFilePath = PupilFolder + PupilName + ".log";
}

}  // namespace

void start_login_period() {
    LoggingActive = 0;
    BookmarkExists = 0;
    ErrorListCount = 0;  // the status line shows no count of an earlier pupil
    forget_speech_off_note();
    for (;;) {
        PupilName.clear();
        if (!pupil_chosen()) continue;
        set_pupil_paths();
        if (pupil_files_writable()) break;
    }
    // An error list drill that never ended (the program was stopped half-way)
    // left a copy of the list as it was: that is the list again, with what
    // other workstations recorded since. A drill still running elsewhere
    // keeps its copy.
    const bool copy_put_aside = recover_error_list();
    const bool returning = platform::file_exists(ErrorListPath);
    LoggingActive = 1;
    // The date line opens the login's records: a dictation continued or a
    // drill taken at the offers below stands under this day.
    append_login_separator();
    if (copy_put_aside) write_log_line("Kopie der Fehlerliste defekt, beiseitegelegt");
    if (!returning) {
        greet_first_login();
        return;
    }

    // From here on the status line shows this pupil's count, during the
    // offers and a dictation continued from them too.
    ErrorListCount = make_error_list_count_agree();

    const std::string bookmark = PupilFolder + PupilName + ".dab";
    if (platform::file_exists(bookmark)) {
        BookmarkPath = bookmark;
        BookmarkExists = 1;
        if (ContinuePrompt == "ja" &&
            offer_accepted("Wie ich sehe, hast Du ein", "Diktat nicht zu Ende ", "geschrieben.",
                           "Sollen wir das jetzt machen?"))
            continue_dictation();
    }

    // Read after the dictation offer: errors of a resumed dictation count.
    ErrorListCount = read_error_list_count();
    if (ErrorListPrompt == "ja" && ErrorListCount > 0 &&
        offer_accepted("Wie ich sehe, hast Du noch", number_text(ErrorListCount) + " Fehler ",
                       "in deiner Fehlerliste.", "Sollen wir die jetzt bearbeiten?"))
        run_error_list();
}
