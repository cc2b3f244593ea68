// The real backend: shows page one of the video memory in the terminal with
// ncursesw and reads the keyboard.
//
// The waits are the shared loop (platform/wait_loop.h): the screen is drawn
// when the program waits, and then only the cells that changed since the
// last drawing; a drawing that changed nothing sends nothing. Every wait
// sleeps in poll() on the keyboard and on the signal pipe: a key or an
// ending signal ends it at once. The terminal is read only when poll()
// said it has something, so an idle pass asks it nothing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/run_end.h"
#include "platform/screen_diff.h"
#include "platform/wait_loop.h"
#include "platform/terminal/colour_map.h"

namespace platform {

// Every poll ends the run with RunEnded after an ending signal (Ctrl+C
// counts as SIGINT), and with RunEnded::lost() once the terminal is gone.
class TerminalBackend : public PolledBackend {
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

    void discard_keys() override;

private:
    void check_ended() override;
    void draw() override;
    void poll_input(int timeout_ms) override;
    int longest_sleep_ms() const override;

    // Reads the keys that are there, without waiting (only a lone ESC takes
    // the ESC delay, to be told from the start of a cursor key). Keys go
    // into the queue, resizes mark the screen for redrawing.
    void collect_keys();
    void draw_too_small(int rows, int columns);
    bool too_small() const;  // the terminal cannot show the 80 x 25 screen
    void draw_cell(int row, int column, std::uint8_t ch, std::uint8_t attribute);

    bool active_ = false;
    void* screen_ = nullptr;  // the curses SCREEN
    terminal::ColourPlan colours_;
    // The terminal may have input for curses: poll() said so, or a signal
    // (a resize among them) cut a sleep short.
    bool input_may_be_there_ = true;

    // What the terminal shows now, to touch only the cells that changed.
    ShownPage shown_;
    bool repaint_all_ = true;    // the terminal is cleared and drawn whole
    bool cursor_shown_ = false;  // cursor state at the last drawing
    int cursor_row_shown_ = -1;
    int cursor_col_shown_ = -1;
    int shown_rows_ = -1;       // terminal size at the last drawing
    int shown_columns_ = -1;
    bool too_small_shown_ = false;  // the message is on the terminal
};

}  // namespace platform
