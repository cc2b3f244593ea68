/*
 * Finds the place of a dictation part in the typing area, presents it for a limited time and
 * clears the reading box before typing begins. place_part only calculates; move_past_line_feeds
 * applies the result to the shared typing position and CurrentPart. show_part then speaks or
 * spells out the part and leaves the countdown to reading_pause.
 */
#include "dictation/show_part.h"

#include <algorithm>

#include "dictation/dictation_state.h"
#include "dictation/part_speech.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "state/colours.h"
#include "state/typing_position.h"
#include "platform/glyphs.h"

namespace {

constexpr int kReadingRow = 23;
constexpr int kReadingColumn = 3;
constexpr std::size_t kReadingWidth = 75;  // up to the frame in column 78
constexpr double kLetterSeconds = 0.2;
constexpr int kShortestPause = 3;
constexpr int kLongestPause = 23;
constexpr char kBarBlock = glyph::kShadeMedium;

}  // namespace

PartPlace place_part(int row, int column, const std::string& part) {
    PartPlace place{row, column};
    // From row 20, two line feeds lead to row 3 with one fresh area, then to row 4.
    auto start_next_row = [&place] {
        ++place.row;
        place.column = kTypingIndent;
        if (place.row > kLastTypingRow) {
            place.row = kFirstTypingRow;
            ++place.fresh_areas;
        }
    };
    while (place.line_feeds < part.size() && part[place.line_feeds] == '\n') {
        start_next_row();
        ++place.line_feeds;
    }
    // A line of a text that is longer than the row would leave no room for
    // the entry field; its next part goes on the next row.
    const int length = static_cast<int>(part.size() - place.line_feeds);
    // Ten characters from column 60 end in column 69, hence the - 1. A part already at the indent
    // stays, since the next row would give it no more room.
    if (place.column > kTypingIndent && place.column + length - 1 > kEditEnd) {
        start_next_row();
        place.moved_for_width = true;
    }
    return place;
}

// Ten characters typed at column 3 fill columns 3 to 12, so the next part starts at 14.
int column_after_part(int column, const std::string& part) { return column + static_cast<int>(part.size()) + 1; }

// Calling this twice for one part is harmless: the line feeds are gone after the first call, and
// the part then fits its row or stands at the indent.
void move_past_line_feeds() {
    const PartPlace place = place_part(TypingRow, TypingColumn, CurrentPart);
    if (place.fresh_areas > 0)
        for (int row = 2; row <= 21; ++row) print_at(row, 1, std::string(80, ' '));
    TypingRow = place.row;
    TypingColumn = place.column;
    CurrentPart.erase(0, place.line_feeds);
}

bool part_is_blank(const std::string& part) {
    return part.find_first_not_of(" \n") == std::string::npos;
}

// Five characters give 2 seconds and seven give 4; reading_pause then lifts the 2 to its minimum
// of 3.
int reading_seconds(const std::string& part) { return round_half_even(static_cast<int>(part.size()), 2); }

void show_part() {
    set_color(NormalFg, NormalBg);
    move_past_line_feeds();
    say_current_part();
    if (part_speech() == SpeechMode::SpokenOnly) {
        // Heard, not read: the countdown starts when the part has been said.
        show_hint_line("Bitte zuhören!"_cp);
        wait_until_part_said();
    } else {
        const std::string note = speech_off_note();
        show_hint_line(note.empty() ? "Bitte lesen!" : "Bitte lesen! - " + note);
        // The box stops growing at 75 characters, but the wait still runs once for each character
        // of a longer part.
        for (std::size_t i = 1; i <= CurrentPart.size(); ++i) {
            print_at(kReadingRow, kReadingColumn, CurrentPart.substr(0, std::min(i, kReadingWidth)));
            platform::wait(kLetterSeconds);
        }
    }
    reading_pause(reading_seconds(CurrentPart));
    print_at(kReadingRow, kReadingColumn, std::string(kReadingWidth, ' '));
}

void reading_pause(int seconds) {
    // A space pressed before the countdown must not shorten it.
    platform::discard_keys();
    set_color(NormalFg, NormalBg);
    const int n = std::clamp(seconds, kShortestPause, kLongestPause);
    // Three seconds fill rows 22 to 24, and 23 seconds reach up to row 2. The blocks then go from
    // the top down.
    for (int i = n; i >= 1; --i) print_at(25 - i, 79, std::string(2, kBarBlock));
    show_hint_line("[Leertaste] verkürzt die Wartezeit"_cp);
    double step = 1.0;
    for (int i = n; i >= 1; --i) {
        print_at(25 - i, 79, "  ");
        // One key is taken per pass. After a space the loop still runs to its end, without
        // waiting, so that the remaining blocks are erased.
        if (platform::key_waiting() && platform::read_key_raw().ch == ' ') step = 0.0;
        draw_status();
        platform::wait(step);
    }
    // Keys pressed while the pupil read are not typed into the field that
    // opens now.
    platform::discard_keys();
    restore_color();
}
