#include "cloze/cloze_module.h"

#include "cloze/cloze_passes.h"
#include "cloze/cloze_text.h"
#include "cloze/gap_entries.h"
#include "cloze/text_window.h"
#include "input/keys.h"
#include "platform/platform.h"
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

// A text with nothing to show: no gap and only blank lines.
bool text_is_empty() {
    if (NextGapNumber > 1) return false;
    for (int n = 1; n <= TextLineCount; ++n)
        if (ClozeLines[static_cast<std::size_t>(n)].find_first_not_of(" \n") != std::string::npos) return false;
    return true;
}

// Why the loaded text cannot be worked on, "" when it can: a file that is
// no text, too short to load or empty, or a line that breaks a limit of
// the format. The tables are prepared when the file is a text.
std::string prepared_or_fault(std::string& where) {
    where.clear();
    if (LoadedNoText) return kNoTextFault;
    if (LoadedShortFile) return "Die Datei ist leer oder kürzer als 6 Zeichen."_cp;
    prepare_cloze_text();
    if (!FormatFault.text.empty()) {
        where = "In Zeile" + number_text(file_line(FormatFault.line)) + ":";
        return FormatFault.text;
    }
    if (text_is_empty()) return "Der Text ist leer.";
    return "";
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
        std::string where;
        const std::string fault = prepared_or_fault(where);
        if (fault.empty()) break;
        // The pupil chooses again, unless it was the only text.
        if (!refuse_text_file("Mit dem Lückentext"_cp, where, fault)) {
            Location = "";
            return;
        }
    }
    // Keys pressed while the text was prepared (a second ENTER in the
    // chooser) do not fill the first gap before the text is seen.
    platform::discard_keys();
    write_log_line(LoadName + " Beginn (" + number_text(NextGapNumber - 1) + " - Lücken )"_cp);
    draw_frame(22, 1, 24, 80);
    run_cloze_passes();
    show_hint_line("Beliebige Taste drücken"_cp);
    wait_any_key();
    CurrentGap = 0;
    Location = "";
}
