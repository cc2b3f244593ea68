// The state of the multiplication-table drill and the choice of its next
// task.
#pragma once

#include <array>

// Indexed [a][b] with a, b from 1 to 9 (index 0 unused): 0 while task a × b
// is not solved, its product once it is.
using TimesTable = std::array<std::array<int, 10>, 10>;
extern TimesTable TimesTableCells;

extern int TaskA, TaskB;        // the task being asked: a is the grid row, b the column
extern int TaskNumber;          // 1..81: the task being worked on
extern int TimesTableErrors;    // presentations whose first answer was wrong
extern int TimesTableRetry;     // 1: the task was answered wrong and is asked again

inline constexpr int kTimesTableTasks = 81;

// Every cell unsolved, and the drill's counters as before its first run.
void reset_times_table_drill();
void clear_times_table_cells();

// From cell (a, b) on, the first unsolved cell: a runs 1..9 first, then b,
// (9, 9) wraps to (1, 1). The start cell is tested first.
void step_to_unsolved(int& a, int& b);

// Draws a random cell and steps on from it; sets TaskA and TaskB.
void pick_times_table_task();
