/*
 * Resets the menu's shared globals; the rebuilt table also drops the service entries.
 */
#include "menu/menu_state.h"

#include "menu/menu_run.h"
#include "menu/menu_table.h"

void reset_menu_state() {
    MenuCode = "00";
    build_menu_table();
    CurrentMenu = RememberedMenu = 1;
}
