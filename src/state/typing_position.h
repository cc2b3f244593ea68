// Where the dictation writes what the pupil types; reset with the work area.
#pragma once

extern int TypingRow;
extern int TypingColumn;

// The typing field ends before this column.
inline constexpr int kEditEnd = 77;
