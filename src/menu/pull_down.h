// One pull-down menu hanging from its bar title.
#pragma once

// Lets the user choose in pull-down m. Leaves MenuCode as the menu and item
// number (" 1 4"), or "" after ESC and after moving sideways; LastKey holds
// the key that ended it, upper-cased.
void run_pull_down(int m);
