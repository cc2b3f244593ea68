#include "arithmetic/times_table_tasks.h"

#include "arithmetic/random_draw.h"

TimesTable TimesTableCells{};
int TaskA = 1, TaskB = 1;
int TaskNumber = 1;
int TimesTableErrors = 0;
int TimesTableRetry = 0;

void clear_times_table_cells() {
    for (auto& row : TimesTableCells) row.fill(0);
}

void reset_times_table_drill() {
    clear_times_table_cells();
    TaskA = 1, TaskB = 1;
    TaskNumber = 1;
    TimesTableErrors = 0;
    TimesTableRetry = 0;
}

void step_to_unsolved(int& a, int& b) {
    // Fewer than TaskNumber cells are ever solved, so one pass over the 81
    // cells always finds one; the bound only keeps a broken table from
    // hanging the drill.
    for (int tried = 0; tried < kTimesTableTasks && TimesTableCells[a][b] != 0; ++tried) {
        if (++a > 9) {
            a = 1;
            if (++b > 9) b = 1;
        }
    }
}

void pick_times_table_task() {
    int a = random_draw(1, 9);
    int b = random_draw(1, 9);
    step_to_unsolved(a, b);
    TaskA = a, TaskB = b;
}
