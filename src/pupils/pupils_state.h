// Everything the pupils layer keeps between calls (the selection list,
// the loaded text, service mode, the last project made), back to a fresh
// start.
#pragma once

void reset_pupils_state();
