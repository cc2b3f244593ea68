// The score window at the end of a drill or a dictation, and the grade that
// goes into the pupil's log.
#pragma once

#include <string>

// Greets the pupil, states how many of total items were right, comments on
// the share and waits for a key, then logs the result: with its grade for
// runs of ten items or more, without one for shorter runs, and not at all
// when no item was done. A total below 1 is raised to 1 in the caller's
// variable. The label names the items ("Satzteilen richtig geschrieben").
void grade_result(int& total, int errors, const std::string& label);
