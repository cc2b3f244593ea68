// Everything the screen layer keeps between calls (the last window, the
// image count, the hint line's margin and kept row), back to a fresh start.
#pragma once

void reset_screen_state();
