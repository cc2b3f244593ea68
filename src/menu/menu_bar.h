// The menu bar on row 1 and its hint on row 25.
#pragma once

// The plain bar and the bar hint; leaves the normal colours current.
void draw_menu_bar();

// The hint line of menu m on row 25; leaves the normal colours current.
void show_menu_hint(int m);

// The bar with its hot letters and the remembered title highlighted.
void draw_menu_bar_selected();
