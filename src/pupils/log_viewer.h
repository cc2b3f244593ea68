// F2: the last records of the pupil's log in a window.
#pragma once

// Shows the last 20 records of the logged-in pupil's log until a key is
// pressed; nothing while nobody is logged in. The closing key is left in
// LastKey as the keyboard gave it (one character, or 0 and the scan code),
// F2 as "" (no key), for read_key to hand on.
void show_log();
