// The work loop over the gaps of a cloze text, the options window reached
// with ESC, and the evaluation of the gaps.
#pragma once

#include <string>

extern int PassMode;      // last option chosen 0..3; 2: correction mode, 3: the end
extern int CorrectCount;  // gaps found right by the last evaluation
extern int ErrorCount;    // gaps minus CorrectCount after the last evaluation

// "Drücke Taste 0 1 2 oder 3 !" for pass mode 0, fewer digits later.
std::string option_hint(int pass_mode);
// The option keys accepted in a pass mode: the mode itself up to 2, and 3.
bool option_accepted(int pass_mode, const std::string& key);

void choose_cloze_option();
void evaluate_gaps();

// Runs the editor of the current gap, the window scrolled to show it, or
// reads one key when the pupil has scrolled to lines without a gap; LastKey
// holds the key to act on.
void work_on_gap();

// Works through the text until the pupil ends it with option 3.
void run_cloze_passes();

// No gapless view scrolled to: the next work_on_gap shows the current gap.
void reset_gap_navigation();
