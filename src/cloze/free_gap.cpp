#include "cloze/free_gap.h"

#include <string>

#include "cloze/answer_bar.h"
#include "cloze/cloze_text.h"
#include "cloze/gap_entries.h"
#include "cloze/text_window.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "screen/work_screen.h"
#include "state/colours.h"

namespace {

bool ends_input() {
    return last_key_is(kEnter) || last_key_is(kTab) || LastKey == "st" || LastKey == "un" || LastKey == "ob" ||
           LastKey == "F0";
}

}  // namespace

void edit_gap_text(int row, int col, int width) {
    const auto w = static_cast<std::size_t>(width);
    EditRow = row, EditCol = col, EditWidth = width;
    EditText.clear();
    EditEcho = 1;
    for (;;) {
        if (EditText.empty()) {
            print_at(row, col, right_part(GapEntry[static_cast<std::size_t>(CurrentGap)], w));
        } else {
            print_at(row, col, std::string(w, '_'));
            print_at(row, col, right_part(EditText, w));
            move_cursor(row, col + static_cast<int>(std::min(w, EditText.size())));
        }
        read_key();
        // The key that closed the log viewer was meant for the viewer.
        if (last_key_closed_log_viewer()) clear_key();
        // Backspace is handled here so that the field is redrawn within its
        // own width: the text after the gap on its line stays as it is.
        if (last_key_is(kBackspace)) {
            if (!EditText.empty()) EditText.pop_back();
            continue;
        }
        edit_apply_key();
        if (last_key_is(kEscape)) {
            EditText.clear();
            break;
        }
        if (ends_input()) break;
    }
    EditEcho = 0;
}

void edit_free_gap() {
    compute_gap_row();
    const GapRecord& gap = GapTable[static_cast<std::size_t>(CurrentGap)];
    set_color(gap_status_colour(CurrentGap), NormalBg);
    print_at(GapRow, gap.column, std::string(static_cast<std::size_t>(gap.width), '_'));
    move_cursor(GapRow, gap.column);
    show_hint_line(gap_editor_hint(false));
    edit_gap_text(GapRow, gap.column, gap.width);
    if (!EditText.empty() && last_key_is(kEnter)) {
        // Blanks around the word go before the entry is cut to the field,
        // so that " Haus " fits a field as wide as "Haus".
        std::string entry = trimmed(EditText).substr(0, static_cast<std::size_t>(gap.width));
        GapEntry[static_cast<std::size_t>(CurrentGap)] = trim_blanks(entry);
        EditText.clear();
    }
    if (last_key_is(kEnter)) LastKey = std::string(1, kTab);
    set_color(gap_status_colour(CurrentGap), NormalBg);
    redraw_gap();
    set_color(NormalFg, NormalBg);
}
