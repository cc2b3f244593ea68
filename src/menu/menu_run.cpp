#include "menu/menu_run.h"

std::string MenuCode = "00";

// The menu bar and the dispatcher arrive with the menu module; until then
// ESC in idle chooses nothing.
void run_menu_bar() { MenuCode = "00"; }
void dispatch_menu_code() {}

int CurrentMenu = 1;
int RememberedMenu = 1;
