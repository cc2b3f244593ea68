#include "arithmetic/arithmetic_state.h"

#include "arithmetic/times_table_tasks.h"

// The addition and subtraction drills keep nothing between calls.
void reset_arithmetic_state() { reset_times_table_drill(); }
