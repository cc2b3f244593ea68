/*
 * Repeats entry and check until the part is right or the pupil asks to stop. edit_line leaves the
 * entry in EditText, which is trimmed before check_entry judges it. PartHadError lasts from one
 * try to the next, and on a stop run_parts still reads it to take back the error of the unfinished
 * part.
 */
#include "dictation/type_part.h"

#include <string>

#include "dictation/dictation_state.h"
#include "dictation/error_list.h"
#include "dictation/part_check.h"
#include "dictation/part_speech.h"
#include "dictation/show_part.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "pupils/text_loader.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "state/colours.h"
#include "state/typing_position.h"
#include "platform/glyphs.h"

namespace {

constexpr char kLengthLine = glyph::kHorizontal;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The text before the part, whose last character tells whether the part
// starts a sentence.
std::string previous_text() { return PartNumber > 1 ? get_field(PartNumber - 1) : "."; }

// Hints open away from the entry: below it in the upper half, above it in
// the lower half.
int message_row() { return TypingRow < 12 ? 14 : 4; }

// Three wrong tries at one part add one to PartsWithErrors and one record, because PartHadError
// stays 1 until the part is right.
void count_error() {
    if (PartHadError == 0) {
        record_error();
        ++PartsWithErrors;
        PartHadError = 1;
    }
    print_at(TypingRow + 1, TypingColumn, CurrentPart);
    show_hint_line("Fehler! Mit beliebiger Taste noch mal versuchen");
    // Keys typed ahead would otherwise dismiss the correct text before the pupil has seen it.
    platform::discard_keys();
    read_key();
    show_hint_line(" ");
}

}  // namespace

bool type_part() {
    const std::size_t length = CurrentPart.size();
    for (;;) {
        set_color(NormalFg, NormalBg);
        show_hint_line(part_speech() == SpeechMode::Shown ? "[ENTER] für weiter - [ESC] bricht Diktat ab"_cp
                                                          : "[ENTER] für weiter - [F5] noch mal hören - [ESC] Abbruch"_cp);
        print_at(TypingRow + 1, TypingColumn, std::string(length, kLengthLine));
        // The + 1 makes column kEditEnd part of the field.
        edit_line(TypingRow, TypingColumn, kEditEnd - TypingColumn + 1, 0, say_part_again);

        // Blanked at the untrimmed length: "  ab" redrawn as "ab" would otherwise leave "abab" on
        // the screen.
        print_at(TypingRow, TypingColumn, blanks(EditText.size()));
        trim_blanks(EditText);
        print_at(TypingRow, TypingColumn, EditText);
        print_at(TypingRow + 1, TypingColumn, blanks(length + 1));

        // An entry of blanks only is empty by now, so ESC stops there too. With text left in
        // EditText, ESC goes on to the check.
        if (EditText.empty() && last_key_is(kEscape)) {
            stop_part_speech();
            return false;
        }
        const EntryCheck check = check_entry(EditText, CurrentPart, previous_text());
        if (check.verdict == EntryVerdict::Right) {
            PartHadError = 0;
            TypingColumn = column_after_part(TypingColumn, CurrentPart);
            return true;
        }
        if (check.verdict == EntryVerdict::Error) {
            count_error();
        } else {
            // A hint leaves PartHadError and the error list as they are.
            message_box_at(message_row(), hint_message(check));
            set_color(NormalFg, NormalBg);
        }
        // The entry can be longer than the part, so each row is cleared by its own length.
        print_at(TypingRow, TypingColumn, blanks(EditText.size()));
        print_at(TypingRow + 1, TypingColumn, blanks(length));
    }
}
