// F2: the last records of the pupil's log in a window.
#pragma once

void show_log();
