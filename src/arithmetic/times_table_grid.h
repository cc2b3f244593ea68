// The screen of the multiplication-table drill: the 9-by-9 grid with its
// cells, the task frame and the row help beside the grid.
#pragma once

#include <string>

// Clears the work screen and draws the empty grid and the task frame.
void draw_times_table_grid();

// Writes text (two characters) into the grid cell of task a × b.
void write_grid_cell(int a, int b, const std::string& text);

// Flashes the product of a × b three times in its cell and leaves "XX" as
// the mark of a solved task.
void flash_solved_cell(int a, int b);

// Every product in its cell: the complete table, marks replaced.
void show_complete_table();

// The help after a wrong answer: the row of b beside the grid, level with
// the grid rows, and the advice under the task frame.
void show_row_help(int b);
// Removes the help and the feedback; the progress line stays.
void clear_row_help();
