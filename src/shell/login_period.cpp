#include "shell/login_period.h"

#include "dictation/dictation_module.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/log_writer.h"
#include "pupils/login.h"
#include "pupils/pupil_files.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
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

// A pupil who could not save anything is not logged in: the window says
// where, and the login begins again with the projects.
bool pupil_files_writable() {
    const std::string place = unwritable_pupil_place();
    if (place.empty()) return true;
    // Nobody is logged in: nothing may be written under this pupil's name,
    // and F2 shows no log while the window waits.
    PupilName.clear();
    PupilFolder.clear();
    ErrorListPath.clear();
    LogFilePath.clear();
    show_hint_line("Beliebige Taste drücken"_cp);
    message_window({"Hier kann nichts gespeichert werden:", shown_path(place), "Dieser Zugang hat dort kein Schreibrecht.",
                    "Bitte der Lehrkraft Bescheid sagen."});
    show_hint_line(" ");
    return false;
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
    do {
        PupilName.clear();
        log_in();
        set_pupil_paths();
    } while (!pupil_files_writable());
    // An error list drill that never ended (the program was stopped half-way)
    // left a copy of the list as it was: that is the list again.
    recover_error_list();
    const bool returning = platform::file_exists(ErrorListPath);
    LoggingActive = 1;
    // The date line opens the login's records: a dictation continued or a
    // drill taken at the offers below stands under this day.
    append_login_separator();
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
