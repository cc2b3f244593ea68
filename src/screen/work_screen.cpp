#include "screen/work_screen.h"

#include "screen/cells.h"
#include "screen/screen_hooks.h"
#include "state/colours.h"
#include "state/text_entry.h"
#include "state/typing_position.h"

int HintIndent = 3;
ScreenHookTable ScreenHooks;

void show_hint_line(const std::string& text) {
    set_color(BarFg, BarBg);
    const std::string line = (std::string(static_cast<std::size_t>(HintIndent), ' ') + text + std::string(80, ' ')).substr(0, 80);
    print_at(25, 1, line);
    restore_color();
}

void clear_work_screen() {
    set_color(NormalFg, NormalBg);
    clear_screen();
    if (ScreenHooks.draw_menu_bar) ScreenHooks.draw_menu_bar();
    TypingRow = 3;
    TypingColumn = HintIndent;
    EditEcho = 0;
    EditWidth = 1;
    EditText.clear();
}

void init_screen() {
    set_color(NormalFg, NormalBg);
    clear_screen();
    // 25 lines of 80 blanks: every cell carries the normal colours.
    for (int row = 1; row <= 25; ++row) print_at(row, 1, std::string(80, ' '));
    // The screen is always 80 x 25 text; whether it shows colours is the
    // display's own (the backend sets the monochrome flag), so there is no
    // mode to select.
    if (ScreenHooks.draw_menu_bar) ScreenHooks.draw_menu_bar();
}
