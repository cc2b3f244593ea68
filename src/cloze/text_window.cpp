/*
 * Draws twenty text lines from FirstShownLine on in rows 2 to 21, with a gap field in place of
 * each three-character marker. show_text_window repaints every row, while redraw_gap prints one
 * field at GapRow, so compute_gap_row has to run after CurrentGap or FirstShownLine changes.
 */
#include "cloze/text_window.h"

#include "cloze/cloze_text.h"
#include "cloze/gap_entries.h"
#include "screen/cells.h"
#include "state/colours.h"

int FirstShownLine = 1;
int GapRow = 2;

namespace {

// A record whose line is 0 counts as no gap, even when its number is in range.
bool is_gap(int gap) { return gap >= 1 && gap <= kMaxGaps && GapTable[static_cast<std::size_t>(gap)].line != 0; }

}  // namespace

int gap_status_colour(int gap) {
    return is_gap(gap) && GapTable[static_cast<std::size_t>(gap)].status == 1 ? GapRightFg : GapOpenFg;
}

std::string gap_field_text(int gap) {
    if (!is_gap(gap)) return "";
    const auto width = static_cast<std::size_t>(GapTable[static_cast<std::size_t>(gap)].width);
    // An entry is never wider than its field, except a free-text answer
    // that itself begins with "~", taken over in correction mode; the field
    // keeps its width so that the rest of the line stays in place.
    std::string field = GapEntry[static_cast<std::size_t>(gap)].substr(0, width);
    field.resize(width, '_');
    return field;
}

void show_text_line(int n, int window_row) {
    const int row = 2 + window_row;
    set_color(NormalFg, NormalBg);
    print_at(row, kTextLeft, std::string(kLineChars, ' '));
    if (n < 1 || n > TextLineCount) return;
    const std::string& line = ClozeLines[static_cast<std::size_t>(n)];
    int col = kTextLeft;
    std::string plain;
    // Runs before each field, because col is the field's start only once the plain text collected
    // so far is printed and counted.
    auto flush = [&] {
        print_at(row, col, plain);
        col += static_cast<int>(plain.size());
        plain.clear();
    };
    for (std::size_t p = 0; p < line.size() && p < static_cast<std::size_t>(kLineChars); ++p) {
        const char ch = line[p];
        if (ch == '\n') break;
        if (ch != '@' && ch != '~') {
            plain += ch;
            continue;
        }
        flush();
        // "@07" gives 0 * 10 + 7, gap 7. With fewer than two characters after the marker the
        // number is 0, which draws an empty field.
        const int gap = p + 2 < line.size() ? (line[p + 1] - '0') * 10 + (line[p + 2] - '0') : 0;
        const std::string field = gap_field_text(gap);
        set_color(gap_status_colour(gap), NormalBg);
        print_at(row, col, field);
        set_color(NormalFg, NormalBg);
        col += static_cast<int>(field.size());
        p += 2;
    }
    flush();
}

void show_text_window() {
    for (int k = 0; k <= TextWindowSpan; ++k) show_text_line(FirstShownLine + k, k);
}

void compute_gap_row() {
    if (CurrentGap >= 1 && CurrentGap <= kMaxGaps)
        GapRow = GapTable[static_cast<std::size_t>(CurrentGap)].line - FirstShownLine + 2;
}

// Sets no colour itself: the caller picks the gap's status colour first.
void redraw_gap() {
    if (!is_gap(CurrentGap)) return;
    print_at(GapRow, GapTable[static_cast<std::size_t>(CurrentGap)].column, gap_field_text(CurrentGap));
}
