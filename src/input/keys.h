// The one key reader and its status clock.
//
// read_key waits for a key while it blinks the line editor's cursor,
// refreshes the clock and the timers every tenth of a second (sleeping
// through the tenths that would change nothing), notes a pause
// in the pupil's log after the configured idle time and opens the log
// viewer on F2 (both through the hooks of input/key_reader_hooks.h). Keys
// come back as text in LastKey.
#pragma once

#include <string>

// The last key read: one character, or a key name "li", "re", "ob", "un"
// (cursor keys), "st" (Shift+TAB), "F1", "F2", "F5", "F0" (F10); other extended
// keys as their scan code's character. "" after clear_key.
extern std::string LastKey;

extern long WaitStart;       // whole seconds: start of the current wait, less one second
extern long ActivityStart;   // whole seconds: start of the current menu command
extern int BookmarkExists;   // 1: the pupil has an unfinished dictation
extern long ErrorListCount;  // entries in the pupil's error list

// Key characters the program compares with.
inline constexpr char kEnter = 13, kEscape = 27, kTab = 9, kBackspace = 8;
bool last_key_is(char c);

void read_key();
void clear_key();

// About the key the last read_key gave: it was an extended key (0 and a
// scan code, whatever LastKey names it); it closed the log viewer that F2
// opened. An editor types neither.
bool last_key_was_extended();
bool last_key_closed_log_viewer();

// The hint on the hint line, one key through read_key, the hint line
// cleared again; the key stays in LastKey.
void read_key_with_hint(const std::string& hint);

// Discards keys typed ahead, waits for one fresh key and leaves it in
// LastKey as read: one character, or 0 and the scan code for an extended
// key. No key names, no status clock, no log viewer, no pause note.
void read_fresh_key();

// The same, but the status clock runs while the key is awaited.
void read_fresh_key_with_clock();

// "Beliebige Taste drücken" on the hint line, one key, hint cleared. No
// status clock, no log viewer, no pause note.
void wait_any_key();

// Status field on row 1 (time, marks) and timers on row 25.
void draw_status();

// Seconds as minutes and seconds, five characters: 65 gives " 1: 5".
std::string format_min_sec(long seconds);

// The whole seconds of the time of day.
long whole_seconds_now();

// Clears the pause flag and the blink state (start-up and tests).
// Everything the key reader keeps between calls, back to a fresh start.
void reset_key_reader();

// While it waits for a key, the key reader sleeps across the tenths of a
// second in which nothing it shows can change (on from the start): what
// the screen shows at each tenth is the same as with a wake-up every tenth,
// which is what off gives (for the test that holds the two the same).
void sleep_across_quiet_passes(bool on);
