/*
 * Clears the tables and entries, then resets the gap, window, pass and bar globals, which
 * clear_cloze_tables leaves alone.
 */
#include "cloze/cloze_state.h"

#include "cloze/answer_bar.h"
#include "cloze/cloze_passes.h"
#include "cloze/cloze_text.h"
#include "cloze/gap_entries.h"
#include "cloze/text_window.h"

void reset_cloze_state() {
    clear_cloze_tables();
    CurrentGap = 0;
    FirstShownLine = 1;
    GapRow = 2;
    PassMode = CorrectCount = ErrorCount = 0;
    BarSelected = BarFirst = 0;
    BarLast = 9;
    CorrectionList = {};
    reset_gap_navigation();
}
