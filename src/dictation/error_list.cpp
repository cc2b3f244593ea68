#include "dictation/error_list.h"

#include <string>
#include <vector>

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

namespace {

// The parts this drill put into the list, to be taken out again when it
// is stopped.
std::vector<std::string> g_recorded_in_drill;

}  // namespace

void record_error() {
    if (PartNumber == LastRecordedPart) return;
    ErrorListCount = append_error_list_entry(CurrentPart);
    if (DictationMode == kErrorListMode) g_recorded_in_drill.push_back(CurrentPart);
    LastRecordedPart = PartNumber;
    draw_status();
}

void end_error_list_run(bool stopped) {
    if (!stopped) {
        finish_error_list_drill();
        return;
    }
    stop_error_list_drill(SavedErrorList, g_recorded_in_drill);
    message_box_with_hint("Abbruch! Fehlerliste bleibt bestehen!");
    ErrorListCount = read_error_list_count();
}

void run_error_list() {
    Location = "Fehlerliste";
    DictationMode = kErrorListMode;
    clear_work_screen();
    g_recorded_in_drill.clear();

    // A drill that ended in the error trap left its copy of the list,
    // which is merged back first.
    std::string list;
    const DrillStart start = begin_error_list_drill(list);
    if (start == DrillStart::Busy) {
        message_box_with_hint("Die Fehlerliste wird gerade an einem anderen Platz geübt."_cp);
        Location = "";
        return;
    }
    if (start == DrillStart::Empty) {
        // Empty, or gone since the login (the read has made it again): the
        // pupil is told so, and a list without its count gets it back.
        if (list.size() < 4) platform::replace_file(ErrorListPath, "0   ");
        ErrorListCount = 0;
        message_box_with_hint("Deine Fehlerliste ist leer.");
        Location = "";
        return;
    }
    // After the count and the CR LF of the first entry, every entry becomes
    // a part; each but the first keeps the line feed in front of it, so
    // that each entry is typed on a new line.
    std::string text = list.size() > 6 ? list.substr(6) : "";
    std::erase(text, '\r');
    const int entries = static_cast<int>(error_list_entries(list));
    SavedErrorList = list;
    LoadedText = "|" + text;
    LoadedFieldCount = entries;
    ErrorListCount = 0;
    write_log_line("Beginn");
    run_dictation(1);

    show_hint_line("Beliebige Taste drücken"_cp);
    message_box("Fehlerliste beendet");
    show_hint_line("[ESC] für Menü"_cp);
    write_log_line("Beendet mit" + number_text(ErrorListCount) + " Fehler");
    Location = "";
}
