// The end shared by the arithmetic drills: the confirmation after ESC, and
// the grading with the closing record.
#pragma once

#include <string>

// Asks the question with the J/N hint; true for J in either case. Any other
// key restores the normal colours and the drill goes on.
bool pupil_confirms_end(const std::string& question);

// Grades total tasks with errors wrong, logs "Beendet - <errors> von
// <total> falsch" with the total as the grading left it (at least 1), and
// leaves an empty work screen.
void close_drill(int total, int errors);
