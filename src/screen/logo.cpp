#include "screen/logo.h"

// Logo and title arrive with the menu module; until then start-up and
// shutdown go on without them.
void show_logo_screen() {}
void show_title_window() {}
