// Where the dictation writes what the pupil types; reset with the work area.
#pragma once

extern int TypingRow;
extern int TypingColumn;
