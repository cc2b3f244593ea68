// Running a loaded dictation text part by part.
#pragma once

// Runs the loaded text from part start: the reading box, the start window,
// the parts, the grading. After a stop the bookmark (dictation) or the old
// error list (drill) is there again. A run that continues the bookmark
// (ContinuedRun) keeps it until it writes a new one or has all parts
// typed, so no failure on the way loses the pupil's place. true: the pupil
// stopped.
bool run_dictation(int start);

// The loop over the parts from start; true when the pupil stopped, with
// PartNumber then the number of parts completed.
bool run_parts(int start);

// The bookmark of a stopped dictation: its folder, file and the parts
// completed.
void write_bookmark();

// The bookmark file goes and the status line shows no unfinished dictation.
void forget_bookmark();
