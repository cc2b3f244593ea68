#include "input/keys.h"

#include <algorithm>
#include <cmath>

#include "input/key_reader_hooks.h"
#include "input/line_editor.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "screen/work_screen.h"
#include "state/colours.h"
#include "state/settings.h"
#include "platform/glyphs.h"

std::string LastKey;
long WaitStart = 0;
long ActivityStart = 0;
int BookmarkExists = 0;
long ErrorListCount = 0;
KeyReaderHookTable KeyReaderHooks;

namespace {

constexpr double kPollSeconds = 0.1;
constexpr char kCursorGlyph = glyph::kShadeMedium;

bool g_pause_noted = false;
bool g_sleep_across_quiet_passes = true;
bool g_extended = false;      // the last key read_key gave came as 0 and a scan code
bool g_closed_viewer = false;  // ... and it closed the log viewer

// The editor field with the blinking cursor glyph (or a blank).
void draw_edit_field(char glyph) {
    const auto width = static_cast<std::size_t>(EditWidth);
    std::string shown;
    if (EditText.empty() && glyph == ' ') {
        const char stored = KeyReaderHooks.stored_entry_first_char ? KeyReaderHooks.stored_entry_first_char() : ' ';
        shown = right_part(std::string(1, stored), width);
    } else if (EditText.size() >= width) {
        const std::string text = shown_edit_text();
        const char last = glyph == ' ' ? text.back() : glyph;
        shown = right_part(text.substr(0, text.size() - 1) + last, width);
    } else {
        shown = right_part(shown_edit_text() + glyph, width);
    }
    print_at(EditRow, EditCol, shown);
}

std::string key_name(const std::string& second) {
    switch (second[0]) {
        case 'K': return "li";
        case 'M': return "re";
        case 'H': return "ob";
        case 'P': return "un";
        case 15: return "st";
        case ';': return "F1";
        case '<': return "F2";
        case '?': return "F5";
        case 'D': return "F0";
        default: return second;
    }
}

// The marks and the error count after the clock: six columns, 74 to 79.
// A count of two or three digits takes the closing blank and then the
// leading one; the count shown stays within 0 to 999.
std::string error_list_mark() {
    constexpr std::size_t kWidth = 6;
    const long shown = std::clamp(ErrorListCount, 0L, 999L);
    std::string mark = (BookmarkExists == 1 ? " WF" : "  F") + number_text(shown) + " ";
    if (mark.size() > kWidth) mark.pop_back();
    if (mark.size() > kWidth) mark.erase(0, 1);
    return mark;
}

long seconds_since(long start) {
    return static_cast<long>(std::floor(platform::seconds_since_midnight() - static_cast<double>(start)));
}

// The waiting loops pass in tenths of a second. A pass draws the clock and
// the timers (whole seconds of seconds_since_midnight), checks the pause
// limit (whole seconds again) and, in an edit field, the cursor's blink
// phase; nothing else it shows can change while no key comes. So at rest
// one wait stands for the passes up to the next one that can show
// something new, and the passes in between, which would have drawn the
// same screen, are slept through: the program wakes about once a second in
// place of ten times, and a key still ends the wait at once.
//
// Passes of a tenth from now to the first one that falls in the clock's
// next whole second. The pass times are counted from now on in exact
// tenths (the virtual clock of the tests keeps whole microseconds), so the
// margin only absorbs the rounding of the division.
int passes_to_next_second() {
    const double now = platform::seconds_since_midnight();
    const double to_next = std::floor(now) + 1.0 - now;
    return std::max(1, static_cast<int>(std::ceil(to_next / kPollSeconds - 1e-6)));
}

// The blink phase runs 1 to 6: the cursor glyph in phases 1 and 2, a blank
// in 3 to 6.
constexpr int kBlinkPhases = 6;
int blink_phase_after(int phase, int passes) { return (phase - 1 + passes) % kBlinkPhases + 1; }
int passes_to_next_glyph(int phase) { return phase <= 2 ? 3 - phase : kBlinkPhases + 1 - phase; }

// How many passes the next wait stands for: 1 when every pass wakes.
int quiet_passes(bool blinking, int phase) {
    if (!g_sleep_across_quiet_passes) return 1;
    const int passes = passes_to_next_second();
    return blinking ? std::min(passes, passes_to_next_glyph(phase)) : passes;
}

// One key as the keyboard gives it: a character, or 0 and the scan code.
void take_raw_key() {
    const platform::RawKey key = platform::read_key_raw();
    LastKey = key.ch != 0 ? std::string(1, static_cast<char>(key.ch))
                          : std::string{'\0', static_cast<char>(key.scan)};
}

}  // namespace

bool last_key_is(char c) { return LastKey.size() == 1 && LastKey[0] == c; }

long whole_seconds_now() { return static_cast<long>(std::floor(platform::seconds_since_midnight())); }

void reset_key_reader() {
    LastKey.clear();
    WaitStart = ActivityStart = 0;
    BookmarkExists = 0;
    ErrorListCount = 0;
    g_pause_noted = g_extended = g_closed_viewer = false;
    g_sleep_across_quiet_passes = true;
}

void sleep_across_quiet_passes(bool on) { g_sleep_across_quiet_passes = on; }

bool last_key_was_extended() { return g_extended; }
bool last_key_closed_log_viewer() { return g_closed_viewer; }

std::string format_min_sec(long seconds) {
    const long minutes = static_cast<long>(std::floor(static_cast<double>(seconds) / 60.0));
    const long rest = seconds - 60 * minutes;
    return right_part(" " + number_text(minutes), 2) + ":" + right_part(" " + number_text(rest), 2);
}

void draw_status() {
    set_color(BarFg, BarBg);
    const int row = cursor_row(), col = cursor_col();
    const bool visible = platform::video().cursor_visible;
    const std::string bar(1, glyph::kVertical);  // │
    print_at(1, 64, bar + platform::time_text() + bar + error_list_mark());
    print_at(25, 64, " " + bar + format_min_sec(seconds_since(ActivityStart)) + " " + bar + " " + format_min_sec(seconds_since(WaitStart)));
    move_cursor(row, col);
    show_cursor(visible);
    restore_color();
}

void read_key() {
    int blink = 0;
    int passes = 1;  // the passes the last wait stood for
    WaitStart = static_cast<long>(std::nearbyint(platform::seconds_since_midnight() - 1.0));
    while (!platform::key_waiting()) {
        blink = blink_phase_after(blink, passes);
        const char glyph = blink <= 2 ? kCursorGlyph : ' ';
        if (EditEcho == 1) draw_edit_field(glyph);
        draw_status();
        passes = quiet_passes(EditEcho == 1, blink);
        platform::wait_for_key(passes * kPollSeconds);  // a key ends the wait at once
        if (seconds_since(WaitStart) > text_whole_value(PauseLimit)) g_pause_noted = true;
    }
    if (g_pause_noted) {
        if (KeyReaderHooks.write_pause_note)
            KeyReaderHooks.write_pause_note("Pause von" + format_min_sec(seconds_since(WaitStart)) + " min:sek beendet");
        g_pause_noted = false;
    }
    const platform::RawKey key = platform::read_key_raw();
    if (EditEcho == 1) {
        // A field full to its limit shows all it holds, without the blank
        // for a cursor that can go no further.
        const std::string shown = shown_edit_text();
        const bool full = EditLimit != 0 && shown.size() >= EditLimit;
        print_at(EditRow, EditCol, right_part(full ? shown : shown + " ", static_cast<std::size_t>(EditWidth)));
    }
    LastKey = key.ch != 0 ? std::string(1, static_cast<char>(key.ch)) : key_name(std::string(1, static_cast<char>(key.scan)));
    g_extended = key.ch == 0;
    g_closed_viewer = false;
    if (LastKey == "F2" && KeyReaderHooks.open_log_viewer) {
        KeyReaderHooks.open_log_viewer();
        // The viewer leaves the key that closed it, as the keyboard gave it.
        g_extended = LastKey.size() == 2 && LastKey[0] == '\0';
        g_closed_viewer = true;
    }
}

void read_key_with_hint(const std::string& hint) {
    show_hint_line(hint);
    read_key();
    show_hint_line(" ");
}

void clear_key() { LastKey.clear(); }

void read_fresh_key() {
    platform::discard_keys();
    take_raw_key();
}

void read_fresh_key_with_clock() {
    platform::discard_keys();
    while (!platform::key_waiting()) {
        draw_status();
        platform::wait_for_key(quiet_passes(false, 0) * kPollSeconds);
    }
    take_raw_key();
}

void wait_any_key() {
    show_hint_line("Beliebige Taste drücken"_cp);
    read_fresh_key();
    clear_key();  // the key itself does not matter
    show_hint_line(" ");
}
