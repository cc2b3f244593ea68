#include "menu/menu_run.h"

#include <algorithm>

#include "input/keys.h"
#include "menu/menu_bar.h"
#include "menu/menu_table.h"
#include "menu/pull_down.h"
#include "platform/cp437.h"
#include "screen/text.h"
#include "state/location.h"

std::string MenuCode = "00";
int CurrentMenu = 1;
int RememberedMenu = 1;

namespace {

// The title whose hot letter is the key, 0 when none is.
int title_for_key() {
    for (int m = 1; m < kMenuSlots && !MenuText[0][m].empty(); ++m)
        if (menu_hot_letter(0, m) == LastKey) return m;
    return 0;
}

// Opens pull-downs until an item is chosen or ESC pressed; the cursor
// keys left and right open the neighbouring pull-down at once.
void run_pull_downs() {
    for (;;) {
        draw_menu_bar_selected();
        run_pull_down(CurrentMenu);
        if (LastKey == "LI") CurrentMenu = std::max(CurrentMenu - 1, 1);
        else if (LastKey == "RE") CurrentMenu = std::min(CurrentMenu + 1, MenuCount);
        else return;
        RememberedMenu = CurrentMenu;
    }
}

}  // namespace

void run_menu_bar() {
    Location = "Menü"_cp;
    compute_menu_columns();
    MenuCode.clear();
    draw_menu_bar_selected();
    for (;;) {
        read_key();
        LastKey = upper_case(LastKey);
        if (LastKey == "UN" || last_key_is(kEnter)) {
            CurrentMenu = RememberedMenu;
            run_pull_downs();
        } else if (LastKey == "RE" || LastKey == "LI") {
            RememberedMenu = CurrentMenu =
                LastKey == "RE" ? std::min(RememberedMenu + 1, MenuCount) : std::max(RememberedMenu - 1, 1);
            draw_menu_bar_selected();
            continue;
        } else if (const int m = title_for_key(); m != 0) {
            CurrentMenu = RememberedMenu = m;
            run_pull_downs();
        }
        if (last_key_is(kEscape)) MenuCode = "00";
        // A key that matched nothing leaves the bar waiting, unredrawn.
        if (MenuCode.empty()) continue;
        draw_menu_bar();
        RememberedMenu = CurrentMenu;
        return;
    }
}
