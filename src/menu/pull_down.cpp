#include "menu/pull_down.h"

#include <algorithm>

#include "input/keys.h"
#include "menu/menu_bar.h"
#include "menu/menu_run.h"
#include "menu/menu_table.h"
#include "platform/cp437.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "state/colours.h"

namespace {

// Item i of pull-down m, its hot letter in the hot colour on the given
// background. Positions past the end of the text (disabled items) show no
// letter.
void draw_item(int m, int i, int fg, int bg) {
    set_color(fg, bg);
    print_at(WinTop + i, WinLeft + 2, MenuText[m][i]);
    const int hot = MenuHot[m][i];
    if (hot >= 1 && hot <= static_cast<int>(MenuText[m][i].size())) {
        set_color(MenuHotFg, bg);
        print_at(WinTop + i, WinLeft + hot + 1, MenuText[m][i].substr(static_cast<std::size_t>(hot - 1), 1));
    }
    set_color(NormalFg, NormalBg);
}

void draw_items(int m, int n, int selected) {
    for (int i = 1; i <= n; ++i) draw_item(m, i, WindowFg, WindowBg);
    if (selected >= 1) draw_item(m, selected, WindowBg, WindowFg);
}

// The top frame under the title becomes a run of "─" between "├" and "┘",
// so that the box hangs from its title.
void draw_notch(int m) {
    window_print_at(0, 0, "├"_cp + std::string(MenuText[0][m].size(), static_cast<char>("─"_cp[0])) + "┘"_cp);
}

}  // namespace

void run_pull_down(int m) {
    show_menu_hint(m);
    // Whether there is anything to work through or to continue can change
    // between two openings of any menu.
    MenuHot[2][4] = ErrorListCount > 0 ? 1 : kNoHotKey;
    MenuHot[2][5] = BookmarkExists == 1 ? 1 : kNoHotKey;

    const int n = menu_item_count(m);
    std::size_t longest = 0;
    for (int i = 1; i <= n; ++i) longest = std::max(longest, MenuText[m][i].size());
    draw_window(0, 2, n + 1, MenuColumn[m] - 1, static_cast<int>(longest) + 4, BarFg, BarBg);
    draw_notch(m);
    draw_items(m, n, 0);

    int sel = MenuHot[m][0];
    MenuCode.clear();
    do {
        draw_items(m, n, sel);
        read_key();
        LastKey = upper_case(LastKey);
        for (int i = 1; i <= n; ++i) {
            const std::string letter = menu_hot_letter(m, i);
            if (!letter.empty() && letter == LastKey) {
                MenuCode = number_text(i);
                sel = i;
            }
        }
        if (LastKey == "OB") sel = std::max(sel - 1, 1);
        if (LastKey == "UN") sel = std::min(sel + 1, n);
        if (last_key_is(kEnter)) MenuCode = MenuHot[m][sel] == kNoHotKey ? "" : number_text(sel);
        if (last_key_is(kEscape)) MenuCode = "00";
        if (LastKey == "LI" || LastKey == "RE") {
            MenuCode = "00";
            sel = 1;
        }
    } while (MenuCode.empty());

    MenuCode = MenuCode == "00" ? "" : number_text(m) + MenuCode;
    close_window();
    MenuHot[m][0] = sel;
}
