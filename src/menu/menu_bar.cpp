/*
 * Paints the menu bar from the shared menu table; the highlighted form recomputes the columns,
 * draws the plain bar and then overprints the hot letters and the remembered title.
 */
#include "menu/menu_bar.h"

#include "menu/menu_run.h"
#include "menu/menu_table.h"
#include "screen/cells.h"
#include "screen/work_screen.h"
#include "state/colours.h"

namespace {

void print_title(int i, const std::string& text) { print_at(1, MenuColumn[i], text); }

}  // namespace

void show_menu_hint(int m) {
    show_hint_line(MenuText[m][0]);
    set_color(NormalFg, NormalBg);
}

void draw_menu_bar() {
    set_color(BarFg, BarBg);
    std::string bar;
    // compute_menu_columns counts the same HintIndent blanks before each title, so the overprinted
    // letters land on their titles.
    for (int i = 1; i < kMenuSlots && !MenuText[0][i].empty(); ++i)
        bar += std::string(static_cast<std::size_t>(HintIndent), ' ') + MenuText[0][i];
    bar = (bar + std::string(80, ' ')).substr(0, 80);
    print_at(1, 1, bar);
    show_menu_hint(9);
}

void draw_menu_bar_selected() {
    compute_menu_columns();
    show_menu_hint(0);
    draw_menu_bar();
    set_color(BarHotFg, BarBg);
    // A bar title needs a hot position from 1 to its length; 0 would make substr throw.
    for (int i = 1; i < kMenuSlots && !MenuText[0][i].empty(); ++i)
        print_at(1, MenuColumn[i] + MenuHot[0][i] - 1, MenuText[0][i].substr(static_cast<std::size_t>(MenuHot[0][i] - 1), 1));
    const std::string& title = MenuText[0][RememberedMenu];
    set_color(BarBg, BarFg);
    print_title(RememberedMenu, title);
    set_color(BarHotFg, BarFg);
    print_title(RememberedMenu, title.substr(0, 1));
    set_color(NormalFg, NormalBg);
}
