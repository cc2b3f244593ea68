#include "cloze/cloze_module.h"

// The cloze texts arrive with their own module; until then the menu items
// return at once.
void run_cloze_module() {}
