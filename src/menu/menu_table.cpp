/*
 * Holds the menu's texts, hot-key positions and title columns in global arrays that the bar and
 * the pull-downs read. build_menu_table copies the starting entries in and computes the layout.
 * set_service_menu swaps texts only, so compute_menu_columns has to run again before MenuColumn
 * and MenuCount fit them.
 */
#include "menu/menu_table.h"

#include "platform/cp437.h"
#include "screen/text.h"
#include "screen/work_screen.h"

std::string MenuText[kMenuSlots][kMenuSlots];
int MenuHot[kMenuSlots][kMenuSlots];
int MenuColumn[kMenuSlots];
int MenuCount = 0;

namespace {

// The arrows ← → ↓ ↑, each followed by a blank, in front of every menu hint.
const std::string kArrowLegend = "\x1b \x1a \x19 \x18 ";

struct Entry {
    int m, i;
    std::string text;
    int hot;
};

// The 1 in item 0 of a pull-down makes its first item the initial selection, until run_pull_down
// stores the last one there.
const Entry kInitialTable[] = {
    {0, 0, kArrowLegend + " P D L R  -  ESC beendet", 0},
    {0, 1, "Programm", 1},
    {0, 2, "Diktat", 1},
    {0, 3, "Lückentexte"_cp, 1},
    {0, 4, "Rechnen", 1},
    {0, 5, "", 1},
    {1, 0, kArrowLegend + " I N E B  -  ESC beendet", 1},
    {1, 1, "Info", 1},
    {1, 2, "Dateien speichern", kNoHotKey},
    {1, 3, "Dateien laden", kNoHotKey},
    {1, 4, "Neuanmelden", 1},
    {1, 5, "Service ein", 9},
    {1, 6, "Beenden", 1},
    {2, 0, kArrowLegend + " 2 3 4 F W  -  ESC beendet", 1},
    {2, 1, "2.Klasse", 1},
    {2, 2, "3.Klasse", 1},
    {2, 3, "4.Klasse", 1},
    {2, 4, "Fehlerliste", 1},
    {2, 5, "Weitermachen", 1},
    {3, 0, kArrowLegend + " 2 3 4  -  ESC beendet", 1},
    {3, 1, "2.Klasse", 1},
    {3, 2, "3.Klasse", 1},
    {3, 3, "4.Klasse", 1},
    {4, 0, kArrowLegend + " P M L I K  -  ESC beendet", 1},
    {4, 1, "Plus  bis 20", 1},
    {4, 2, "Minus bis 20", 1},
    {4, 3, "Plus  bis 75", 2},
    {4, 4, "Minus bis 75", 2},
    {4, 5, "Kleines Einmaleins", 1},
    {5, 0, kArrowLegend + " P S R C E  -  ESC beendet", 1},
    {5, 1, "", 7},  // "Neues Projekt" while service mode is on
    {5, 2, "Neuen Schüler"_cp, 7},
    {5, 3, "Projekt löschen"_cp, 2},
    {5, 4, "Schüler löschen"_cp, 2},
    {9, 0, kArrowLegend + " P D L R  -  ESC beendet", 0},
};

}  // namespace

void build_menu_table() {
    // Slots without an entry must end up empty as well, because an empty text is what ends a list.
    for (auto& menu : MenuText)
        for (auto& text : menu) text.clear();
    for (auto& menu : MenuHot)
        for (int& hot : menu) hot = 0;
    for (const Entry& entry : kInitialTable) {
        MenuText[entry.m][entry.i] = entry.text;
        MenuHot[entry.m][entry.i] = entry.hot;
    }
    compute_menu_columns();
}

void set_service_menu(bool on) {
    MenuText[0][5] = on ? "Service" : "";
    // Hot position 9 fits both texts: it gives E in "Service ein" and A in "Service aus", so
    // MenuHot needs no change.
    MenuText[1][5] = on ? "Service aus" : "Service ein";
    MenuText[5][1] = on ? "Neues Projekt" : "";
}

int menu_item_count(int m) {
    int n = 0;
    while (n + 1 < kMenuSlots && !MenuText[m][n + 1].empty()) ++n;
    return n;
}

void compute_menu_columns() {
    MenuColumn[1] = 1 + HintIndent;
    // One byte is one screen column in CP437, so size() is the width: "Programm" puts "Diktat" 8 +
    // HintIndent columns after it.
    for (int i = 2; i < kMenuSlots && !MenuText[0][i].empty(); ++i)
        MenuColumn[i] = MenuColumn[i - 1] + static_cast<int>(MenuText[0][i - 1].size()) + HintIndent;
    // Emptying the first item of a pull-down (the "Service" menu while
    // service mode is off) is what makes it unreachable.
    MenuCount = 0;
    while (MenuCount + 1 < kMenuSlots && !MenuText[MenuCount + 1][1].empty()) ++MenuCount;
}

std::string menu_hot_letter(int m, int i) {
    const int hot = MenuHot[m][i];
    const std::string& text = MenuText[m][i];
    // kNoHotKey (20) disables an item only because it lies past the end of its text; an item of 20
    // or more characters would get a hot letter again.
    if (hot < 1 || hot > static_cast<int>(text.size())) return "";
    return std::string(1, static_cast<char>(upper_case_char(static_cast<unsigned char>(text[hot - 1]))));
}
