// The whole menu interaction, from the bar to a chosen item.
#pragma once

#include <string>

// Menu number and item number, each after a blank (" 4 5"), or "00".
extern std::string MenuCode;

// The pull-down being handled, and the title highlighted on the bar.
extern int CurrentMenu;
extern int RememberedMenu;

// Runs the bar and its pull-downs until an item is chosen or ESC is
// pressed; leaves the result in MenuCode.
void run_menu_bar();
