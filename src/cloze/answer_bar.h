// The answer bar in row 23, inside the frame of rows 22 to 24: the choice
// editor offers a gap's alternatives there, the correction editor its
// right answers.
#pragma once

#include <string>

#include "cloze/cloze_text.h"

extern int BarSelected;  // highlighted answer 0..9
extern int BarFirst;     // first answer shown
extern int BarLast;      // last answer shown whole
extern Alternatives CorrectionList;

// What the bar shows: columns 2 to 79 as text, where the highlighted
// answer stands, and the last answer shown whole (-1: none).
struct BarLayout {
    std::string cells;  // 78 characters, column 2 first
    int highlight_col = 0;
    int highlight_length = 0;
    int last_whole = -1;
};

// The bar for answers 0..9 from first on. An empty slot ends the list;
// with drop_mark the answers are shown without a leading "@". Nothing is
// written past column 79, so the frame stays whole.
BarLayout lay_out_answer_bar(const Alternatives& answers, bool drop_mark, int first, int selected);

// The hint line of the gap editors; the cursor arrows up and down only
// when the text is too long for the window.
std::string gap_editor_hint(bool correction);

void edit_choice_gap();
void edit_correction_gap();

// CorrectionList for the current gap: the right alternatives of a choice
// gap without their "@", the accepted answers of a free-text gap.
void list_correct_choices();
void list_free_answers();
