#include "dictation/error_list.h"

#include "config/config.h"
#include "dictation/dictation_module.h"
#include "dictation/dictation_state.h"
#include "dictation/run_dictation.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/log_writer.h"
#include "pupils/pupil_files.h"
#include "pupils/text_loader.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "state/location.h"
#include "state/pupil_paths.h"

void record_error() {
    if (PartNumber == LastRecordedPart) return;
    ErrorListCount = append_error_list_entry(CurrentPart);
    LastRecordedPart = PartNumber;
    draw_status();
}

void end_error_list_run(bool stopped) {
    if (!stopped) {
        drop_error_list_copy();
        return;
    }
    give_back_error_list(SavedErrorList);
    message_box_with_hint("Abbruch! Fehlerliste bleibt bestehen!");
    ErrorListCount = read_error_list_count();
}

void run_error_list() {
    Location = "Fehlerliste";
    DictationMode = kErrorListMode;
    clear_work_screen();
    // A drill that ended in the error trap left its copy of the list.
    recover_error_list();

    const std::string list = platform::read_file(ErrorListPath, shared_folder_mode());
    // After the count and the CR LF of the first entry, every entry becomes
    // a part; each but the first keeps the line feed in front of it, so
    // that each entry is typed on a new line.
    std::string text = list.size() > 6 ? list.substr(6) : "";
    std::erase(text, '\r');
    const int entries = static_cast<int>(error_list_entries(list));
    if (entries == 0) {
        // Empty, or gone since the login (the read has made it again): the
        // pupil is told so, and a list without its count gets it back.
        if (list.size() < 4) platform::replace_file(ErrorListPath, "0   ");
        ErrorListCount = 0;
        message_box_with_hint("Deine Fehlerliste ist leer.");
        Location = "";
        return;
    }
    SavedErrorList = list;
    LoadedText = "|" + text;
    LoadedFieldCount = entries;

    empty_error_list_for_drill(SavedErrorList);
    ErrorListCount = 0;
    write_log_line("Beginn");
    run_dictation(1);

    show_hint_line("Beliebige Taste drücken"_cp);
    message_box("Fehlerliste beendet");
    show_hint_line("[ESC] für Menü"_cp);
    write_log_line("Beendet mit" + number_text(ErrorListCount) + " Fehler");
    Location = "";
}
