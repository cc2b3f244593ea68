// The score window at the end of a drill or a dictation, and the grade that
// goes into the pupil's log.
#pragma once

#include <string>

// Greets the pupil, states how many of total items were right, comments on
// the share and waits for a key, then logs the result: with its grade for
// runs of ten items or more, without one for shorter runs. A total below 1
// (nothing finished) shows that nothing was finished, with no grade and no
// record, and leaves the caller's variable at 0. The label names the items
// ("Satzteilen richtig geschrieben").
void grade_result(int& total, int errors, const std::string& label);
