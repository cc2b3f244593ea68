#include "arithmetic/plus_minus_drill.h"

#include "arithmetic/drill_end.h"
#include "arithmetic/random_draw.h"
#include "arithmetic/two_columns.h"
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

constexpr int kTaskRow = 5;
constexpr int kTaskCol = 9;
constexpr int kAnswerCol = 20;
constexpr int kAnswerWidth = 3;
constexpr int kVerdictRow = 9;
constexpr int kVerdictCol = 12;

void show_count_line(const DrillVariant& variant, int tasks, int errors) {
    // "1 Aufgabe" is a letter shorter than the line it replaces: a blank
    // after it covers the last letter of " 0 Aufgaben ...".
    print_at(kTaskRow, variant.count_col,
             " " + counted(tasks, "Aufgabe", "Aufgaben") + " gerechnet." + number_text(errors) + " Fehler" +
                 (tasks == 1 ? " " : ""));
}

// Shows the task until the answer holds a digit. False when the pupil
// pressed ESC instead of answering.
bool ask_task(const DrillVariant& variant, const DrillTask& task) {
    for (;;) {
        print_at(kTaskRow, kTaskCol, two_columns(task.a) + variant.operator_text + two_columns(task.b) + " =     ");
        show_hint_line("[ENTER] beendet Eingabe   [ESC] beendet Programm");
        edit_line(kTaskRow, kAnswerCol, kAnswerWidth);
        if (last_key_is(kEscape)) return false;
        if (EditText.find_first_of("0123456789") != std::string::npos) return true;
    }
}

// "Falsch!" blinks three times and leaves the place empty.
void flash_wrong() {
    for (int k = 0; k < 3; ++k) {
        print_at(kVerdictRow, kVerdictCol, "Falsch!");
        platform::wait(0.3);
        print_at(kVerdictRow, kVerdictCol, std::string(7, ' '));
        platform::wait(0.2);
    }
}

// Praises a right answer; explains a wrong one and puts the right result
// into the answer field. True when the answer was right.
bool judge_answer(const DrillVariant& variant, const DrillTask& task) {
    const int result = variant.result(task.a, task.b);
    if (text_value(EditText) == result) {
        print_at(kVerdictRow, kVerdictCol, "Richtig!");
        return true;
    }
    flash_wrong();
    variant.explain(task.a, task.b);
    // The explanation blanks only two places; a third typed digit would
    // otherwise stand after the result and make it read wrong.
    print_at(kTaskRow, kAnswerCol, two_columns(result) + " ");
    return false;
}

}  // namespace

void run_plus_minus_drill(const DrillVariant& variant) {
    Location = variant.location;
    write_log_line("Beginn");
    int tasks = 0, errors = 0;
    draw_frame(3, 5, 7, 25);
    seed_random_from_clock();
    if (variant.counts_from_start) show_count_line(variant, tasks, errors);

    for (;;) {
        const DrillTask task = variant.draw_task();
        bool escape = !ask_task(variant, task);
        if (!escape) {
            if (!judge_answer(variant, task)) ++errors;
            ++tasks;
            read_key_with_hint("Beliebige Taste drücken - [ESC] beendet"_cp);
            escape = last_key_is(kEscape);
        }
        if (escape && pupil_confirms_end("Willst du wirklich beenden?")) break;
        print_at(kVerdictRow, kVerdictCol, std::string(8, ' '));
        show_count_line(variant, tasks, errors);
    }
    close_drill(tasks, errors);
}
