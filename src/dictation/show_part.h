// Showing a dictation part for a limited time before it is typed.
#pragma once

#include <string>

// The rows of the dictation screen: parts are typed in rows 3 to 20, each
// with the row below it for the length line and the correct text; the
// reading box stands in rows 22 to 24.
inline constexpr int kFirstTypingRow = 3;
inline constexpr int kLastTypingRow = 20;
inline constexpr int kTypingIndent = 3;

// Takes the line feeds off the front of CurrentPart, one screen line each:
// the typing position moves to the start of the next row, and past row 20
// back to row 3 on a blanked typing area. A part too long for the rest of
// its row starts on the next one as well.
void move_past_line_feeds();

// A part that has nothing to type (empty, or blanks only).
bool part_is_blank(const std::string& part);

// Moves past the part's line feeds, writes it letter by letter into the
// reading box, lets the countdown run and takes the part away again.
void show_part();

// The countdown bar in columns 79-80: 3 to 23 seconds, one block less every
// second; the space bar ends it at once, other keys are taken and ignored.
void reading_pause(int seconds);

// The reading time of a part: half its length, a half going to the even
// number.
int reading_seconds(const std::string& part);
