// The pupil's error list as the dictation uses it: recording a wrong part,
// and the drill that runs the listed parts again.
#pragma once

// Appends CurrentPart to the error list, once per part and run.
void record_error();

// What the drill does when its run ends: a stopped drill gives the list
// back as it was, a complete one keeps the list of parts wrong again.
void end_error_list_run(bool stopped);
