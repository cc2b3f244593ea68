// Showing a dictation part for a limited time before it is typed.
#pragma once

#include <string>

// The rows of the dictation screen: parts are typed in rows 3 to 20, each
// with the row below it for the length line and the correct text; the
// reading box stands in rows 22 to 24.
inline constexpr int kFirstTypingRow = 3;
inline constexpr int kLastTypingRow = 20;
inline constexpr int kTypingIndent = 3;

// Where a part is typed when the typing position stands at row, column:
// each line feed at the front of the part starts the next row, past row 20
// row 3 of a blanked typing area, and a part too long for the rest of its
// row starts on the next one.
struct PartPlace {
    int row = kFirstTypingRow;
    int column = kTypingIndent;
    std::size_t line_feeds = 0;    // line feeds at the front of the part
    int fresh_areas = 0;           // times the typing area was blanked on the way
    bool moved_for_width = false;  // on the next row for its length
};
PartPlace place_part(int row, int column, const std::string& part);

// The typing column after a part (without its line feeds) typed right at
// column: the next part starts one blank after it.
int column_after_part(int column, const std::string& part);

// Takes the line feeds off the front of CurrentPart, one screen line each:
// the typing position moves to the start of the next row, and past row 20
// back to row 3 on a blanked typing area. A part too long for the rest of
// its row starts on the next one as well.
void move_past_line_feeds();

// A part that has nothing to type (empty, or blanks only).
bool part_is_blank(const std::string& part);

// Moves past the part's line feeds, writes it letter by letter into the
// reading box, lets the countdown run and takes the part away again. Where
// the run reads its parts aloud, the part is said as it starts to show;
// where it is heard only, nothing is shown and the countdown starts when
// the part has been said.
void show_part();

// The countdown bar in columns 79-80: 3 to 23 seconds, one block less every
// second; the space bar ends it at once, other keys are taken and ignored.
void reading_pause(int seconds);

// The reading time of a part: half its length, a half going to the even
// number.
int reading_seconds(const std::string& part);
