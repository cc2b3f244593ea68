#include "arithmetic/times_table_drill.h"

// The drill itself comes with the arithmetic module; until then the menu
// item returns at once to idle.
void run_times_table_drill() {}
