#include "arithmetic/times_table_drill.h"

#include "arithmetic/drill_end.h"
#include "arithmetic/random_draw.h"
#include "arithmetic/times_table_grid.h"
#include "arithmetic/times_table_tasks.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "pupils/log_writer.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "state/location.h"

namespace {

enum class TaskEnd { NextTask, DrillEnded };

const std::string kFeedbackBlanks(9, ' ');

// Whether the pupil has answered any task in this drill: one ended before
// that has nothing finished to grade.
bool g_answered = false;

// The pupil pressed ESC: true when the end is confirmed (and logged).
bool pupil_ends_drill() {
    if (!pupil_confirms_end("Willst du das Einmaleins wirklich beenden?")) return false;
    write_log_line("Abbruch bei" + number_text(TaskNumber) + " von 81 Aufgaben");
    return true;
}

// Asks until the answer holds a digit or the pupil presses ESC: an empty
// answer or one of letters only is no attempt.
void ask_task() {
    do {
        print_at(8, 55, number_text(TaskA) + " *" + number_text(TaskB) + " =     ");
        show_hint_line("[ENTER] beendet Eingabe   [ESC] beendet Programm");
        edit_line(8, 64, 3);
    } while (!last_key_is(kEscape) && EditText.find_first_of("0123456789") == std::string::npos);
}

// Judges the answer typed; from then on the drill has something to grade.
bool answer_is_right() {
    g_answered = true;
    return text_value(EditText) == static_cast<double>(TaskA * TaskB);
}

void mark_task_solved() {
    TimesTableCells[TaskA][TaskB] = TaskA * TaskB;
    flash_solved_cell(TaskA, TaskB);
    print_at(12, 55, kFeedbackBlanks);
    print_at(12, 56, kFeedbackBlanks);
    print_at(20, 50, number_text(TaskNumber) + " von 81 Aufgaben gelöst!"_cp);
}

// The pause after an answer; true when the pupil ends the drill there.
bool drill_ended_after_answer() {
    read_key_with_hint("Beliebige Taste drücken - [ESC] beendet"_cp);
    return last_key_is(kEscape) && pupil_ends_drill();
}

// One drawn task, until it is solved, skipped or answered right at a
// second attempt (then it stays unsolved and the same task number is drawn
// again).
TaskEnd work_on_task() {
    for (;;) {
        ask_task();
        if (last_key_is(kEscape)) {
            if (pupil_ends_drill()) return TaskEnd::DrillEnded;
        } else if (answer_is_right()) {
            print_at(12, 56, "Richtig!");
            if (TimesTableRetry == 1) {
                TimesTableRetry = 0;
                wait_any_key();
                print_at(12, 56, kFeedbackBlanks);
                return TaskEnd::NextTask;
            }
            mark_task_solved();
            if (drill_ended_after_answer()) return TaskEnd::DrillEnded;
        } else {
            show_row_help(TaskB);
            // Only the first wrong answer of a presentation is an error.
            if (TimesTableRetry == 0) ++TimesTableErrors;
            TimesTableRetry = 1;
            if (drill_ended_after_answer()) return TaskEnd::DrillEnded;
        }
        clear_row_help();
        if (TimesTableRetry == 0) {
            // Solved, or skipped with ESC at the answer prompt.
            ++TaskNumber;
            return TaskEnd::NextTask;
        }
    }
}

void show_final_table() {
    platform::wait(1.0);
    // Keys typed while the last cell flashed; wait_any_key drops those of
    // the 3 s with the table.
    platform::discard_keys();
    show_complete_table();
    platform::wait(3.0);
    wait_any_key();
}

}  // namespace

void run_times_table_drill() {
    Location = "Einmaleins";
    write_log_line("Beginn");
    draw_times_table_grid();
    clear_times_table_cells();
    TimesTableErrors = 0;
    TimesTableRetry = 0;
    seed_random_from_clock();
    TaskNumber = 1;
    g_answered = false;

    bool ended = false;
    while (!ended && TaskNumber <= kTimesTableTasks) {
        pick_times_table_task();
        ended = work_on_task() == TaskEnd::DrillEnded;
    }
    // An ended drill is graded on the tasks reached, the one at hand
    // included; a complete one first shows the whole table.
    if (!ended) show_final_table();
    close_drill(!ended ? kTimesTableTasks : g_answered ? TaskNumber : 0, TimesTableErrors);
}
