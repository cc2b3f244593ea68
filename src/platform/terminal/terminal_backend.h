// The real backend: shows page one of the video memory in the terminal with
// ncursesw and reads the keyboard.
//
// The screen is drawn only when the program waits (read_key_raw, wait,
// wait_for_key), so that each change reaches the terminal once and whole,
// and then only the cells that changed since the last drawing. Keys are
// collected into a queue whenever the backend polls, so none is lost during
// a wait. Every wait sleeps in poll() on the keyboard and on the signal
// pipe: a key or an ending signal ends it at once.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/platform.h"
#include "platform/run_end.h"
#include "platform/terminal/colour_map.h"

namespace platform {

// Every poll ends the run with RunEnded after an ending signal (Ctrl+C
// counts as SIGINT), and with RunEnded::lost() once the terminal is gone.
class TerminalBackend : public Backend {
public:
    // Sets up the terminal (alternate screen, raw keys, no echo). Throws
    // std::runtime_error, with a German message for the user, when there is
    // no usable terminal (none known, or one without cursor addressing).
    TerminalBackend();
    ~TerminalBackend() override;

    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    // Gives the terminal back to the shell (normal screen, cooked keys,
    // cursor on). Safe to call more than once; afterwards every poll throws
    // RunEnded::lost(). Call it before printing anything to the shell.
    void restore();

    // restore(), then the code page 437 message as one line on stderr: for
    // a program that must end on an error it cannot show on the screen.
    void restore_and_report(const std::string& cp437_message);

    bool key_waiting() override;
    RawKey read_key_raw() override;
    void discard_keys() override;

    double seconds_since_midnight() override;
    std::string date_text() override;
    std::string time_text() override;
    void wait(double seconds) override;
    std::string kept_text(const std::string& name) override;
    void keep_text(const std::string& name, const std::string& text) override;
    bool wait_for_key(double seconds) override;

private:
    void check_signals() const;
    // Reads the keys that are there, without waiting (only a lone ESC takes
    // the ESC delay, to be told from the start of a cursor key). Keys go
    // into the queue, resizes mark the screen for redrawing.
    void collect_keys();
    // Sleeps until input or a signal arrives, at most timeout_ms.
    void await_input(int timeout_ms);
    static int slice_ms(double remaining_seconds);
    // Brings the terminal up to date with the video memory.
    void draw();
    void draw_too_small(int rows, int columns);
    bool too_small() const;  // the terminal cannot show the 80 x 25 screen
    void draw_cell(int row, int column, std::uint8_t ch, std::uint8_t attribute);

    bool active_ = false;
    void* screen_ = nullptr;  // the curses SCREEN
    terminal::ColourPlan colours_;
    std::deque<RawKey> keys_;

    // What the terminal shows now, to touch only the cells that changed.
    std::array<std::uint8_t, kPageBytes> shown_{};
    bool shown_valid_ = false;  // false: redraw every cell
    int shown_rows_ = -1;       // terminal size at the last drawing
    int shown_columns_ = -1;
    bool too_small_shown_ = false;  // the message is on the terminal
};

}  // namespace platform
