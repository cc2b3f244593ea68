// The menu table: bar titles, pull-down items, hint lines and hot keys.
//
// Menu 0 is the bar, menus 1..5 are the pull-downs, menu 9 holds the bar
// hint that draw_menu_bar writes. Item 0 of a menu is its hint line; a list
// of titles or items ends at the first empty text.
#pragma once

#include <string>

inline constexpr int kMenuSlots = 11;   // menus 0..10, items 0..10
inline constexpr int kNoHotKey = 20;    // hot-key position of a disabled item

extern std::string MenuText[kMenuSlots][kMenuSlots];
// Position (from 1) of the hot-key letter in its text; kNoHotKey disables
// the item. Item 0 of a pull-down remembers the item last selected there.
extern int MenuHot[kMenuSlots][kMenuSlots];
extern int MenuColumn[kMenuSlots];  // column of each bar title on row 1
extern int MenuCount;               // pull-downs that can be reached

// The table as the program starts with it (service mode off).
void build_menu_table();

// The "Service" title, its switch item and its first item, on or off.
void set_service_menu(bool on);

// MenuColumn from the title lengths, and MenuCount.
void compute_menu_columns();

// Number of non-empty entries of menu m from item 1 on.
int menu_item_count(int m);

// The hot-key letter of an entry, upper-cased; "" when it has none.
std::string menu_hot_letter(int m, int i);
