/*
 * Runs the work on a cloze text as one loop: work_on_gap lets an editor handle the current gap and
 * leaves a key in LastKey, which run_cloze_passes turns into a scroll, a move to another gap or
 * the options window. The chosen option becomes PassMode, which decides on the correction editor,
 * the options still open and the end of the loop. Options 1 to 3 compare the entries with the
 * answers and log the errors. CurrentGap and FirstShownLine are shared with the editors and the
 * text window, so a scroll has to keep both in step.
 */
#include "cloze/cloze_passes.h"

#include <algorithm>

#include "cloze/answer_bar.h"
#include "cloze/cloze_text.h"
#include "cloze/free_gap.h"
#include "cloze/gap_entries.h"
#include "cloze/text_window.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "pupils/log_writer.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"

int PassMode = 0;
int CorrectCount = 0;
int ErrorCount = 0;

namespace {

// CurrentGap can be 0 or one past the last gap, so the range is tested before the table is read.
bool gap_exists(int gap) { return gap >= 1 && gap <= kMaxGaps && GapTable[static_cast<std::size_t>(gap)].line != 0; }

int gap_line(int gap) { return GapTable[static_cast<std::size_t>(gap)].line; }

bool gap_in_window(int gap) {
    const int line = gap_line(gap);
    // Both ends count, so the window covers TextWindowSpan + 1 lines.
    return line >= FirstShownLine && line <= FirstShownLine + TextWindowSpan;
}

// The pupil has scrolled to lines without any gap: no gap is highlighted
// until a key moves to one.
bool g_view_without_gap = false;

// The window moves as little as it must to show the gap.
void scroll_to_gap(int gap) {
    // A gap above the window ends up on its first line, one below on its last. A gap already in
    // view causes no redraw.
    const int line = gap_line(gap);
    if (line < FirstShownLine)
        FirstShownLine = line;
    else if (line > FirstShownLine + TextWindowSpan)
        FirstShownLine = line - TextWindowSpan;
    else
        return;
    show_text_window();
}

// After a scroll that took the current gap out of the window, the gap
// nearest to where it was becomes current: the first one shown after
// scrolling down, the last one shown after scrolling up.
void follow_scroll(bool down) {
    // Without this adjustment work_on_gap would pull the window back to the old gap and undo the
    // scroll.
    g_view_without_gap = false;
    if (!gap_exists(CurrentGap) || gap_in_window(CurrentGap)) return;
    const int gaps = NextGapNumber - 1;
    for (int k = 0; k < gaps; ++k) {
        const int gap = down ? k + 1 : gaps - k;
        if (gap_in_window(gap)) {
            CurrentGap = gap;
            return;
        }
    }
    // CurrentGap keeps its old number, so TAB goes on from there, and a later scroll that brings
    // the gap back into view makes it current again.
    g_view_without_gap = true;
}

bool is_right(int gap) {
    const GapRecord& record = GapTable[static_cast<std::size_t>(gap)];
    const std::string& entry = GapEntry[static_cast<std::size_t>(gap)];
    const auto definition = static_cast<std::size_t>(record.definition);
    // Entries have to match exactly, upper and lower case included. In a choice gap only the
    // alternatives marked "@" count, compared without the mark.
    if (record.kind == 1) {
        for (const std::string& alternative : ChoiceAlternatives[definition])
            if (!alternative.empty() && alternative[0] == '@' && alternative.substr(1) == entry) return true;
        return false;
    }
    // Unused slots are empty and would otherwise match a gap the pupil left blank.
    for (const std::string& answer : FreeAlternatives[definition])
        if (!answer.empty() && answer == entry) return true;
    return false;
}

// after_one: the word after a count of 1, where it differs.
void count_errors_and_log(const std::string& before, const std::string& after, const std::string& after_one = "") {
    evaluate_gaps();
    // NextGapNumber is one past the last gap: with 12 gaps it is 13, and 9 right ones leave 3
    // errors. evaluate_gaps has to run first, as it sets CorrectCount.
    ErrorCount = (NextGapNumber - 1) - CorrectCount;
    write_log_line(before + number_text(ErrorCount) + (ErrorCount == 1 && !after_one.empty() ? after_one : after));
}

void look_through_again() {
    g_view_without_gap = false;
    // With no current gap, work_on_gap starts again at gap 1.
    CurrentGap = 0;
    FirstShownLine = 1;
    show_text_window();
}

void act_on_option() {
    // Option 0 changes nothing. Option 1 sends the pupil back to the top only if there are errors;
    // option 2 does so in any case, and PassMode 2 then brings up the correction editor.
    switch (PassMode) {
        case 1:
            count_errors_and_log("1. Durchlauf", " Fehler");
            if (ErrorCount > 0) {
                message_box_with_hint("Schau noch mal durch! ROT heißt falsch!"_cp);
                look_through_again();
            } else {
                message_box_with_hint("Prima! Alles richtig gemacht!");
                show_text_window();
            }
            break;
        case 2:
            count_errors_and_log("2. Durchlauf", " Fehler");
            look_through_again();
            break;
        case 3:
            count_errors_and_log("Beendet mit", " Fehlern", " Fehler");
            break;
        default:
            break;
    }
}

}  // namespace

std::string option_hint(int pass_mode) {
    std::string hint = "Drücke Taste"_cp;
    for (int digit = pass_mode; digit <= 2; ++digit) hint += " " + std::to_string(digit);
    return hint + " oder 3 !";
}

bool option_accepted(int pass_mode, const std::string& key) {
    // Names of special keys such as "un" are longer than one character and drop out here. In pass
    // mode 1 the keys "1", "2" and "3" are accepted and "0" is refused, so there is no way back to
    // an earlier mode.
    if (key.size() != 1 || key[0] < '0' || key[0] > '3') return false;
    const int digit = key[0] - '0';
    return digit == 3 || digit >= pass_mode;
}

void choose_cloze_option() {
    open_window(0, 14, 0, 56);
    window_print_at(2, 2, "      Du hast jetzt folgende Möglichkeiten:"_cp);
    window_print_at(4, 2, "[0] - Du willst doch noch weitermachen.");
    window_print_at(6, 2, "[1] - Timbo markiert alle Fehler und du versuchst");
    window_print_at(7, 2, "      nochmal es richtig zu machen.");
    window_print_at(9, 2, "[2] - Timbo zeigt dir alle richtigen Antworten und");
    window_print_at(10, 2, "      du kannst deinen Text berichtigen.");
    window_print_at(12, 2, "[3] - Du willst dieses Modul beenden.");
    // The window lists all four options; this line names those still open in the current pass
    // mode.
    show_hint_line(option_hint(PassMode));
    do read_key();
    while (!option_accepted(PassMode, LastKey));
    show_hint_line(" ");
    // The loop above has left a single digit in LastKey, so this gives 0 to 3.
    PassMode = LastKey[0] - '0';
    close_window();
}

void evaluate_gaps() {
    CorrectCount = 0;
    for (int gap = 1; gap < static_cast<int>(GapTable.size()); ++gap) {
        GapRecord& record = GapTable[static_cast<std::size_t>(gap)];
        // Cleared before the test, so that an entry that is no longer right loses its mark.
        record.status = 0;
        if (record.line == 0) continue;
        if (is_right(gap)) {
            record.status = 1;
            ++CorrectCount;
        }
    }
}

void work_on_gap() {
    // Before the first gap and after the last comes the first.
    if (!gap_exists(CurrentGap)) CurrentGap = 1;
    // A text without gaps fails even for gap 1. In a view scrolled away from the gaps, going on
    // would let scroll_to_gap undo the scroll.
    if (!gap_exists(CurrentGap) || (g_view_without_gap && !gap_in_window(CurrentGap))) {
        read_key();  // no gap to work on here: a key to scroll or leave
        return;
    }
    g_view_without_gap = false;
    scroll_to_gap(CurrentGap);
    compute_gap_row();
    // Correction serves both kinds of gap, so PassMode is asked before the kind.
    if (PassMode == 2)
        edit_correction_gap();
    else if (GapTable[static_cast<std::size_t>(CurrentGap)].kind == 1)
        edit_choice_gap();
    else
        edit_free_gap();
}

void reset_gap_navigation() { g_view_without_gap = false; }

void run_cloze_passes() {
    CurrentGap = 0;
    FirstShownLine = 1;
    PassMode = 0;
    CorrectCount = 0;
    g_view_without_gap = false;
    show_text_window();
    // PassMode is tested after act_on_option has run, so option 3 still logs its result before the
    // loop ends.
    while (PassMode != 3) {
        work_on_gap();
        if (LastKey == "un") {
            if (TextLineCount > TextWindowSpan) {
                // The limit stops the scroll when the last text line stands at the bottom:
                // TextLineCount - TextWindowSpan as first line, plus the span, is TextLineCount.
                FirstShownLine = std::min(FirstShownLine + 1, TextLineCount - TextWindowSpan);
                show_text_window();
                follow_scroll(true);
            }
        } else if (LastKey == "ob") {
            FirstShownLine = std::max(FirstShownLine - 1, 1);
            show_text_window();
            follow_scroll(false);
        } else if (last_key_is(kTab)) {
            LastKey = "";
            // After the last gap this goes one past the end, which work_on_gap turns into gap 1.
            // Going backwards does not wrap but stops at gap 1.
            ++CurrentGap;
            g_view_without_gap = false;
        } else if (LastKey == "st") {
            LastKey = "";
            CurrentGap = std::max(CurrentGap - 1, 1);
            g_view_without_gap = false;
        } else if (last_key_is(kEscape)) {
            choose_cloze_option();
            act_on_option();
        }
    }
}
