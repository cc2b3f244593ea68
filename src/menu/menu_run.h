// Running the menu bar and handing its result to the commands.
#pragma once

#include <string>

// Menu number and item number, each after a blank (" 4 5"), or "00".
extern std::string MenuCode;

void run_menu_bar();
void dispatch_menu_code();

// The pull-down the bar opens on, and the one it remembers.
extern int CurrentMenu;
extern int RememberedMenu;
