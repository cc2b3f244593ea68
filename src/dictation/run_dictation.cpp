#include "dictation/run_dictation.h"

#include "dictation/dictation_module.h"
#include "dictation/dictation_state.h"
#include "dictation/error_list.h"
#include "dictation/part_speech.h"
#include "dictation/show_part.h"
#include "dictation/type_part.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/file_chooser.h"
#include "pupils/grading.h"
#include "pupils/log_writer.h"
#include "pupils/pupil_files.h"
#include "pupils/text_loader.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "state/colours.h"
#include "state/folders.h"
#include "state/location.h"
#include "state/login_results.h"
#include "state/pupil_paths.h"

namespace {

constexpr long kErrorsBeforeDrill = 20;

// How many of the parts up to last the pupil has to type: an empty part or
// one of blanks only is skipped, counted neither right nor wrong.
int typed_parts_up_to(int last) {
    int count = 0;
    for (int n = 1; n <= last; ++n)
        if (!part_is_blank(get_field(n))) ++count;
    return count;
}

void show_start_window() {
    open_window(0, 6, 0, 44);
    window_print_centered(2, "So " + PupilName + ",");
    window_print_centered(3, "dieses Diktat besteht aus " + counted(typed_parts_up_to(PartCount), "Teil", "Teilen") + ".");
    window_print_centered(4, "Mit der nächsten Taste geht es los!"_cp);
    wait_any_key();
    close_window();
}

bool pupil_confirms_stop() {
    show_hint_line("[J] oder [N] Taste drücken"_cp);
    message_box("Willst du wirklich beenden ?");
    set_color(NormalFg, NormalBg);
    return upper_case(LastKey) == "J";
}

void send_to_error_list_first() {
    open_window(0, 5, 0, 55);
    window_print_centered(2, "Du hast mehr als 20 Fehler in deiner Liste!");
    window_print_centered(3, "Jetzt musst du erst die Fehlerliste verbessern."_cp);
    wait_any_key();
    close_window();
}

}  // namespace

void write_bookmark() {
    BookmarkPath = PupilFolder + PupilName + ".dab";
    // Written whole through a new file, so a failure leaves no half
    // bookmark behind.
    platform::replace_file(BookmarkPath, DictationFolder + "|" + LoadName + "|" + number_text(PartNumber) + "|");
    BookmarkExists = 1;
}

void forget_bookmark() {
    if (platform::file_exists(BookmarkPath)) platform::delete_file(BookmarkPath);
    BookmarkExists = 0;
}

bool run_parts(int start) {
    for (PartNumber = start; PartNumber <= PartCount; ++PartNumber) {
        CurrentPart = get_field(PartNumber);
        move_past_line_feeds();
        if (part_is_blank(CurrentPart)) continue;  // nothing to type: skipped
        for (;;) {
            show_part();
            if (type_part()) break;
            if (pupil_confirms_stop()) {
                LastKey = std::string(1, kEscape);
                // The error of the part left unfinished does not count
                // against the parts that were finished.
                if (PartHadError == 1) --PartsWithErrors;
                --PartNumber;
                // The record counts the parts the pupil types, as the start
                // window does; the bookmark keeps the place in the text.
                write_log_line("Abbruch bei Teil" + number_text(typed_parts_up_to(PartNumber)) + " von" +
                               number_text(typed_parts_up_to(PartCount)) + " Teilen");
                if (DictationMode == kDictationMode) write_bookmark();
                return true;
            }
            // Not stopped: the same part again, with its whole reading time,
            // where it was to be typed.
        }
    }
    return false;
}

bool run_dictation(int start) {
    // Taken at once, so that a run the error trap ended leaves no flag for
    // the next one.
    const bool continued = ContinuedRun == 1;
    ContinuedRun = 0;
    PartCount = LoadedFieldCount;
    PartsWithErrors = 0;
    PartHadError = 0;
    LastRecordedPart = 0;

    set_color(NormalFg, NormalBg);
    draw_frame(22, 1, 24, 78);
    show_hint_line("  ");
    // Before the start window, which the pupil reads while the speech
    // engine starts.
    begin_part_speech();
    show_start_window();

    const bool stopped = run_parts(start);
    // The score window is read, not heard.
    stop_part_speech();
    if (DictationMode == kErrorListMode) end_error_list_run(stopped);
    if (continued && !stopped) forget_bookmark();

    int total = typed_parts_up_to(stopped ? PartNumber : PartCount);
    grade_result(total, PartsWithErrors, "Satzteilen richtig geschrieben");
    clear_work_screen();
    return stopped;
}

void run_dictation_module() {
    Location = "Diktat " + ClassFolder;
    DictationMode = kDictationMode;
    PartsWithErrors = 0;
    // A drill that ended in the error trap left its copy of the list; the
    // errors of this dictation belong in the list it stands for.
    if (recover_error_list()) write_log_line("Kopie der Fehlerliste defekt, beiseitegelegt");
    ErrorListCount = read_error_list_count();

    if (ErrorListCount > kErrorsBeforeDrill) {
        send_to_error_list_first();
        run_error_list();
        return;
    }

    for (;;) {
        clear_work_screen();
        choose_text_file("*.dik");
        if (LoadPath == "00") {
            Location = "";
            return;
        }
        if (!LoadedNoText) break;
        // Not shown as garbage: the pupil chooses again, unless it was
        // the only text.
        if (!refuse_text_file("Mit dem Diktat", "", kNoTextFault)) {
            Location = "";
            return;
        }
    }
    DictationFolder = "\\projekte" + ProjectPathPart + ClassFolder + "\\";
    write_log_line(LoadName + " Beginn");
    run_dictation(1);
    show_hint_line("Beliebige Taste drücken"_cp);
    Location = "";
}
