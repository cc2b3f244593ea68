#include "cloze/cloze_module.h"

#include "cloze/cloze_passes.h"
#include "cloze/cloze_text.h"
#include "cloze/gap_entries.h"
#include "cloze/text_window.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "pupils/file_chooser.h"
#include "pupils/log_writer.h"
#include "pupils/text_loader.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "state/colours.h"
#include "state/location.h"

namespace {

// The line of the file that a line of the loaded text came from: the
// loader has dropped a first line that describes the file.
int file_line(int loaded_line) {
    const std::string first = read_description_line(LoadPath);
    const bool dropped = !first.empty() && first[0] == '#' && LoadedText.rfind("|" + first, 0) != 0;
    return loaded_line + (dropped ? 1 : 0);
}

// Tells the pupil in plain words that this text cannot be worked, and the
// teacher below it which line of the file breaks which limit; the pupil
// then chooses again.
void show_format_fault() {
    open_window(0, 9, 0, 62);
    window_print_at(2, 2, "Mit dem Lückentext "_cp + LoadName + " stimmt etwas nicht.");
    window_print_at(3, 2, "Bitte sag deiner Lehrerin oder deinem Lehrer Bescheid.");
    window_print_at(5, 2, "In Zeile" + number_text(file_line(FormatFault.line)) + ":");
    window_print_at(6, 2, FormatFault.text);
    read_key_with_hint("Beliebige Taste drücken"_cp);
    close_window();
}

// The blinking cursor of the key reader shows the current gap's entry; once
// the module is left, by its end or by the error trap, no gap is current.
struct NoGapAfterwards {
    ~NoGapAfterwards() { CurrentGap = 0; }
};

}  // namespace

void run_cloze_module() {
    const NoGapAfterwards no_gap_afterwards;
    Location = "Lückentext"_cp;
    ErrorCount = 0;
    FirstShownLine = 1;
    for (;;) {
        clear_cloze_tables();
        clear_work_screen();
        choose_text_file("*.LUE");
        if (LoadPath == "00") {
            Location = "";
            return;
        }
        set_color(NormalFg, NormalBg);
        prepare_cloze_text();
        if (FormatFault.text.empty()) break;
        show_format_fault();
    }
    write_log_line(LoadName + " Beginn (" + number_text(DefinitionCount) + " - Lücken )"_cp);
    draw_frame(22, 1, 24, 80);
    run_cloze_passes();
    show_hint_line("Beliebige Taste drücken"_cp);
    wait_any_key();
    CurrentGap = 0;
    Location = "";
}
