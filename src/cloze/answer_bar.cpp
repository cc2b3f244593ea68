/*
 * Lets the pupil pick a gap's answer from a one-row bar and stores it as the gap's entry. Both
 * public editors hand a list to run_bar_editor, which draws the bar and reads a key in turn; left
 * and right move the highlight, and any other key ends the loop. lay_out_answer_bar works the row
 * out as plain text, and draw_bar puts it on the screen. CurrentGap must name an existing gap, and
 * LastKey carries the key that ended the loop back to the caller.
 */
#include "cloze/answer_bar.h"

#include "cloze/gap_entries.h"
#include "cloze/text_window.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "state/colours.h"

int BarSelected = 0;
int BarFirst = 0;
int BarLast = 9;
Alternatives CorrectionList;

namespace {

constexpr int kBarRow = 23;
constexpr int kBarLeft = 2;    // first column of the bar
constexpr int kBarRight = 79;  // last column of the bar
// The first answer starts in column 4, so one of kBarAnswerWidth, 70 characters, just fits: 4 + 70
// = 74.
constexpr int kAnswersEnd = 74;
constexpr char kArrowLeft = 27, kArrowRight = 26, kArrowDown = 25, kArrowUp = 24;

const GapRecord& current_record() { return GapTable[static_cast<std::size_t>(CurrentGap)]; }

const Alternatives& current_choices() {
    return ChoiceAlternatives[static_cast<std::size_t>(current_record().definition)];
}

// Writes text into the bar cells from column col, cut at column 79.
void put(std::string& cells, int col, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int at = col + static_cast<int>(i);
        // Text may start past the bar: with the next free column at 77, the dots of a cut answer
        // would begin at 80. The return keeps the index inside the 78 cells.
        if (at > kBarRight) return;
        cells[static_cast<std::size_t>(at - kBarLeft)] = text[i];
    }
}

void draw_bar(const Alternatives& answers, bool drop_mark) {
    BarLayout layout = lay_out_answer_bar(answers, drop_mark, BarFirst, BarSelected);
    // When no answer is shown whole, last_whole is -1 and BarLast keeps its old value.
    if (layout.last_whole >= 0) BarLast = layout.last_whole;
    // Scrolls until the highlighted answer is shown whole; it always is
    // once it stands first, as no answer is wider than the bar.
    while (BarSelected > BarLast && BarFirst < BarSelected) {
        ++BarFirst;
        layout = lay_out_answer_bar(answers, drop_mark, BarFirst, BarSelected);
        if (layout.last_whole >= 0) BarLast = layout.last_whole;
    }
    set_color(NormalFg, NormalBg);
    print_at(kBarRow, kBarLeft, layout.cells);
    // The highlighted answer is printed a second time, in swapped colours, over the plain bar. The
    // length stays 0 when the selected answer is not shown whole or the list is empty.
    if (layout.highlight_length > 0) {
        set_color(NormalBg, NormalFg);
        print_at(kBarRow, layout.highlight_col,
                 layout.cells.substr(static_cast<std::size_t>(layout.highlight_col - kBarLeft),
                                     static_cast<std::size_t>(layout.highlight_length)));
        set_color(NormalFg, NormalBg);
    }
}

void clear_bar() { print_at(kBarRow, kBarLeft, std::string(kBarRight - kBarLeft + 1, ' ')); }

void highlight_field() {
    set_color(gap_status_colour(CurrentGap), NormalFg);
    redraw_gap();
    set_color(NormalFg, NormalBg);
}

// ENTER counts too, since LastKey has become TAB by then. After any other key the field stays
// highlighted and the bar stays up, because the work loop starts an editor for the same gap again.
bool leaves_gap() {
    return LastKey == "ob" || LastKey == "un" || LastKey == "st" || last_key_is(kTab) || last_key_is(kEscape);
}

// The part both editors share: the bar, the keys, the entry taken over.
void run_bar_editor(const Alternatives& answers, bool correction) {
    // Each start puts the highlight back on the first answer, even when the last run for the same
    // gap ended with a key that has no meaning here.
    BarSelected = 0, BarFirst = 0, BarLast = 9;
    compute_gap_row();
    highlight_field();
    for (;;) {
        draw_bar(answers, !correction);
        if (correction) {
            set_color(NormalFg, NormalBg);
            print_at(22, 26, "< Das wäre richtig gewesen >"_cp);
        }
        read_key_with_hint(gap_editor_hint(correction));
        // The key that closed the log viewer was meant for the viewer.
        if (last_key_closed_log_viewer()) clear_key();
        if (LastKey == "re") {
            // A step onto an empty slot is taken back, so the highlight stays on the last answer.
            // Scrolling by one is only a start: draw_bar goes on until a long answer fits.
            BarSelected = std::min(BarSelected + 1, kMaxAlternatives - 1);
            if (answers[static_cast<std::size_t>(BarSelected)].empty()) --BarSelected;
            if (BarSelected > BarLast) ++BarFirst;
            continue;
        }
        if (LastKey == "li") {
            BarSelected = std::max(BarSelected - 1, 0);
            // One step is enough, as the highlight can be at most one answer before BarFirst.
            if (BarSelected < BarFirst) --BarFirst;
            continue;
        }
        if (last_key_is(kEnter)) {
            std::string entry = answers[static_cast<std::size_t>(BarSelected)];
            // A choice loses its "@" and is cut to the field width. In correction,
            // list_correct_choices has already removed the mark, and an "@" at the start of a
            // free-text answer belongs to the answer.
            if (!correction) {
                entry = drop_leading(entry, '@').substr(0, static_cast<std::size_t>(current_record().width));
            }
            GapEntry[static_cast<std::size_t>(CurrentGap)] = trim_blanks(entry);
            // Passed on as TAB, ENTER makes run_cloze_passes move to the next gap.
            LastKey = std::string(1, kTab);
        }
        break;
    }
    if (leaves_gap()) {
        set_color(gap_status_colour(CurrentGap), NormalBg);
        redraw_gap();
        set_color(NormalFg, NormalBg);
        clear_bar();
    }
}

}  // namespace

BarLayout lay_out_answer_bar(const Alternatives& answers, bool drop_mark, int first, int selected) {
    BarLayout layout;
    layout.cells.assign(kBarRight - kBarLeft + 1, ' ');
    if (first > 0) layout.cells[0] = kArrowLeft;
    int c = 4;
    for (int k = std::max(first, 0); k < kMaxAlternatives; ++k) {
        const std::string& raw = answers[static_cast<std::size_t>(k)];
        const std::string shown = drop_mark ? drop_leading(raw, '@') : raw;
        const int length = static_cast<int>(shown.size());
        // The test leaves out the three columns of the separator, so a later answer may reach as
        // far as column 76.
        if (c + length > kAnswersEnd) {
            put(layout.cells, c, " | ");
            const int after = c + 3;
            const int room = kAnswersEnd - after;
            // With c at 60 the cut answer starts at 63 and has room for 11 characters; its dots
            // follow in columns 74 to 76.
            const std::string cut = room > 0 ? shown.substr(0, static_cast<std::size_t>(room)) : "";
            put(layout.cells, after, cut + "...");
            layout.cells.back() = kArrowRight;
            break;
        }
        if (raw.empty()) break;
        // "Hund" takes columns 4 to 7, the separator 8 to 10, and "Katze" starts at 11.
        if (k != first) {
            put(layout.cells, c, " | ");
            c += 3;
        }
        put(layout.cells, c, shown);
        if (k == selected) layout.highlight_col = c, layout.highlight_length = length;
        c += length;
        layout.last_whole = k;
    }
    return layout;
}

std::string gap_editor_hint(bool correction) {
    std::string hint;
    if (TextLineCount > 20) hint += std::string{kArrowDown, ' ', kArrowUp};
    hint += correction ? " TAB  SHIFT+TAB " : "  TAB  SHIFT+TAB ";
    hint += std::string{kArrowLeft, ' ', kArrowRight};
    hint += "  ENTER übernimmt Eingabe"_cp;
    return hint;
}

void list_correct_choices() {
    CorrectionList.fill("");
    // The right alternatives close up, since the bar stops at the first empty slot: "@Hund",
    // "Katze", "@Igel" become "Hund", "Igel".
    std::size_t slot = 0;
    for (const std::string& alternative : current_choices())
        if (!alternative.empty() && alternative[0] == '@') CorrectionList[slot++] = alternative.substr(1);
}

void list_free_answers() { CorrectionList = FreeAlternatives[static_cast<std::size_t>(current_record().definition)]; }

void edit_choice_gap() { run_bar_editor(current_choices(), false); }

void edit_correction_gap() {
    // The list must be filled before the editor starts, which works on CorrectionList itself and
    // not on a copy.
    if (current_record().kind == 1)
        list_correct_choices();
    else
        list_free_answers();
    run_bar_editor(CorrectionList, true);
}
