// Everything the menu keeps between calls, back to a fresh start: the
// table built anew, the first menu chosen.
#pragma once

void reset_menu_state();
