/*
 * Asks whether a drill should stop and, in a separate call, grades it, logs the result and clears
 * the work screen.
 */
#include "arithmetic/drill_end.h"

#include "input/keys.h"
#include "platform/cp437.h"
#include "pupils/grading.h"
#include "pupils/log_writer.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "state/colours.h"
#include "state/location.h"

bool pupil_confirms_end(const std::string& question) {
    show_hint_line("[J] oder [N] drücken"_cp);
    message_box(question);
    if (upper_case(LastKey) == "J") return true;
    set_color(NormalFg, NormalBg);
    return false;
}

void close_drill(int total, int errors) {
    // Must precede the log line, since grading can raise total: a drill with 0 tasks is logged as
    // 0 wrong of 1.
    grade_result(total, errors, " Aufgaben richtig gerechnet");
    show_hint_line("Beliebige Taste drücken"_cp);
    write_log_line("Beendet - " + number_text(errors) + " von " + number_text(total) + " falsch");
    Location = "";
    clear_work_screen();
}
