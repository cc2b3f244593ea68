// The list window: drawing, moving the highlight, the letter jump.
#include "pupils/selection_list.h"

#include <algorithm>

#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "state/colours.h"
#include "platform/glyphs.h"

int ListEnd = 1;
int ListTop = 1;
int ListRow = 1;
int ListSelected = 1;
std::string SelectedName;
std::string SelectedDescription;

namespace {

constexpr char kArrowUp = 24, kArrowDown = 25;
constexpr char kHorizontal = glyph::kHorizontal;
constexpr char kVertical = glyph::kVertical;

// An index outside 0..200 gives an empty string, so drawing 16 rows near the end never reads past
// the tables; the static keeps the returned reference valid.
const std::string& slot_text(const std::array<std::string, kListSlots>& table, int index) {
    static const std::string none;
    return index >= 0 && index < kListSlots ? table[static_cast<std::size_t>(index)] : none;
}

// Names in slots 1 to 3 give 4, so the last entry is ListEnd - 1. When none of slots 1 to 199 is
// empty the result is 1, and the list counts as empty.
int first_empty_slot() {
    for (int k = 1; k <= 199; ++k)
        if (ListNames[static_cast<std::size_t>(k)].empty()) return k;
    return 1;
}

// The cursor keys arrive as two-character texts such as "un", which the length test keeps from
// counting as letters.
bool is_letter_key() {
    if (LastKey.size() != 1) return false;
    const char c = LastKey[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The highlight moves first, and the list scrolls only when it would leave row 16. With 20 entries
// ListEnd is 21, so ListTop stops at 5, which shows entries 5 to 20. In a shorter list the first
// test holds the highlight on the last entry, or on row 1 when there is none.
void move_down() {
    ++ListRow;
    if (ListRow > ListEnd - 1) --ListRow;
    if (ListRow > ListRows) {
        --ListRow;
        ++ListTop;
        if (ListTop > ListEnd - ListRows) --ListTop;
    }
}

void move_up() {
    --ListRow;
    if (ListRow < 1) {
        ++ListRow;
        --ListTop;
        if (ListTop < 1) ++ListTop;
    }
}

void take_entry(int index) {
    SelectedName = slot_text(ListNames, index);
    SelectedDescription = slot_text(ListDescriptions, index);
}

}  // namespace

void draw_list(int top, int name_width, int description_width) {
    const auto name_cells = static_cast<std::size_t>(name_width);
    const auto description_cells = static_cast<std::size_t>(description_width);
    for (int r = 1; r <= ListRows; ++r) {
        const int i = top + r - 1;
        const std::string text = fit_width(slot_text(ListNames, i), name_cells) + " " + kVertical + " " +
                                 fit_width(slot_text(ListDescriptions, i), description_cells);
        if (r == ListRow) {
            set_color(WindowBg, WindowFg);
            print_at(WinTop + 1 + r, WinLeft + 2, text);
            restore_color();
            // ENTER takes the entry stored here, so the list must be drawn again after a move
            // before ListSelected is read.
            ListSelected = i;
        } else {
            window_print_at(1 + r, 2, text);
        }
    }
    // The frame line first: a shorter counter (99 after 100) is centred one
    // column further right and would leave the old "<" standing.
    window_print_at(19, 1, std::string(static_cast<std::size_t>(WinRight - WinLeft - 1), kHorizontal));
    window_print_centered(19, "<" + number_text(ListSelected) + "/" + number_text(ListEnd - 1) + ">" + kHorizontal);
    const std::string name_column(name_cells + 1, ' ');
    window_print_at(1, 2, name_column + (top > 1 ? kArrowUp : ' '));
    // With 20 entries, top 4 ends at entry 19 and 20 < 21 shows the arrow; at top 5 a blank
    // overwrites it.
    window_print_at(18, 2, name_column + (ListRows + top < ListEnd ? kArrowDown : ' '));
}

void jump_to_letter() {
    const unsigned char letter = upper_case_char(static_cast<unsigned char>(LastKey[0]));
    for (int i = 1; i < ListEnd; ++i) {
        const std::string& name = ListNames[static_cast<std::size_t>(i)];
        // The first initial not below the letter is the right hit only while the table is sorted
        // by upper-cased names.
        if (upper_case_char(static_cast<unsigned char>(name[0])) < letter) continue;
        if (ListEnd - 1 <= 15) {
            ListTop = 1;
        } else {
            // The hit goes to the first row unless that would leave rows empty at the end: with 30
            // entries a hit at 20 gives top min(20, 15) = 15 and row 6.
            ListTop = std::max(1, std::min(i, ListEnd - ListRows));
        }
        ListRow = i - ListTop + 1;
        return;
    }
}

void choose_from_list(int name_width, int description_width, const std::string& title, SingleEntry single) {
    platform::discard_keys();
    ListTop = 1;
    ListRow = 1;
    ListSelected = 1;
    // Cleared up front, so that leaving with ESC hands back empty texts.
    SelectedName.clear();
    SelectedDescription.clear();
    ListEnd = first_empty_slot();

    if (ListEnd == 2 && single == SingleEntry::TakenAtOnce) {
        // One entry leaves nothing to choose. The callers test LastKey for
        // ESC afterwards, and a key left over from before must not count.
        take_entry(1);
        clear_key();
        return;
    }

    open_window(3, 3 + ListRows, 0, name_width + description_width + 7);
    window_print_centered(0, title);
    for (;;) {
        draw_list(ListTop, name_width, description_width);
        read_key_with_hint("↓↑ wählen aus - Buchstabe springt - ENTER übernimmt"_cp);
        if (LastKey == "un") {
            move_down();
        } else if (LastKey == "ob") {
            move_up();
        } else if (last_key_is(kEnter)) {
            take_entry(ListSelected);
            break;
        } else if (last_key_is(kEscape)) {
            break;
        } else if (is_letter_key()) {
            jump_to_letter();
        }
    }
    close_window();
    show_hint_line(" ");
}
