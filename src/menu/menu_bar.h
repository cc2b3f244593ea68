// The menu bar on row 1 and its pull-down menus.
#pragma once

// Draws the bar on row 1 and the bar hint on row 25; leaves the normal
// colours current.
void draw_menu_bar();
