// Everything the arithmetic drills keep between calls, back to a fresh start.
#pragma once

void reset_arithmetic_state();
