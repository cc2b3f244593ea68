#include "menu/menu_bar.h"

// The bar and its menus arrive with the menu module; until then rows 1 and
// 25 keep what the work area was cleared to.
void draw_menu_bar() {}
