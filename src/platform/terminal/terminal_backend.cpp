#include "platform/terminal/terminal_backend.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "platform/cp437.h"
#include "platform/signals.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/screen_text.h"
#include "platform/terminal/terminal_check.h"

namespace platform {

namespace {

constexpr int kEscDelayMs = 25;   // a lone ESC arrives after this long
// The terminal needs no look of its own between the waits' deadlines: a
// key, a resize and an ending signal each end the sleep. The slice bounds
// a sleep all the same, for an ending signal noted without the wake pipe;
// it is as long as the key reader's longest wait at rest (a second), so
// that it adds no wake-ups there.
constexpr int kPollSliceMs = 1000;
constexpr std::uint8_t kControlC = 3;

TerminalBackend* g_current = nullptr;

// Called from a crash handler, at exit or on std::terminate.
void restore_current() {
    if (g_current != nullptr) g_current->restore();
}

// The screen needs a UTF-8 character type. A plain ASCII locale (C/POSIX,
// typical when LANG is missing) almost always sits on a UTF-8 terminal, so
// it is upgraded; a real 8-bit locale is left as the user chose it.
void choose_locale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) {
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "en_US.UTF-8");
    }
}

// Terminals differ in what the editing keys send (normal or application
// cursor mode, VT220 or xterm style), and one that ignores the terminfo
// description would otherwise split a cursor key into ESC and two letters;
// ESC opens the menu. The usual sequences are taught to curses where the
// terminal description does not use them already.
void teach_common_key_sequences() {
    struct Sequence {
        const char* bytes;
        int code;
    };
    static const Sequence kSequences[] = {
        {"\x1b[A", KEY_UP},     {"\x1bOA", KEY_UP},      {"\x1b[B", KEY_DOWN},    {"\x1bOB", KEY_DOWN},
        {"\x1b[C", KEY_RIGHT},  {"\x1bOC", KEY_RIGHT},   {"\x1b[D", KEY_LEFT},    {"\x1bOD", KEY_LEFT},
        {"\x1b[H", KEY_HOME},   {"\x1bOH", KEY_HOME},    {"\x1b[1~", KEY_HOME},   {"\x1b[7~", KEY_HOME},
        {"\x1b[F", KEY_END},    {"\x1bOF", KEY_END},     {"\x1b[4~", KEY_END},    {"\x1b[8~", KEY_END},
        {"\x1b[2~", KEY_IC},    {"\x1b[3~", KEY_DC},     {"\x1b[5~", KEY_PPAGE},  {"\x1b[6~", KEY_NPAGE},
        {"\x1b[Z", KEY_BTAB},   {"\x1bOP", KEY_F(1)},    {"\x1bOQ", KEY_F(2)},    {"\x1bOR", KEY_F(3)},
        {"\x1bOS", KEY_F(4)},   {"\x1b[11~", KEY_F(1)},  {"\x1b[12~", KEY_F(2)},  {"\x1b[13~", KEY_F(3)},
        {"\x1b[14~", KEY_F(4)}, {"\x1b[15~", KEY_F(5)},  {"\x1b[17~", KEY_F(6)},  {"\x1b[18~", KEY_F(7)},
        {"\x1b[19~", KEY_F(8)}, {"\x1b[20~", KEY_F(9)},  {"\x1b[21~", KEY_F(10)}, {"\x1bOM", KEY_ENTER},
    };
    for (const auto& s : kSequences)
        if (key_defined(s.bytes) == 0) define_key(s.bytes, s.code);
}

}  // namespace

TerminalBackend::TerminalBackend() {
    choose_locale();
    if (const std::string refusal = terminal::unusable_terminal_message(); !refusal.empty())
        throw std::runtime_error(refusal);
    // Before curses starts: it installs its own SIGINT/SIGTERM handlers only
    // where it finds the default ones.
    install_signal_handlers(&restore_current);

    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        clear_restore_function();
        const char* term = std::getenv("TERM");
        throw std::runtime_error(std::string("Das Terminal \"") + (term ? term : "") +
                                 "\" l\xC3\xA4sst sich nicht einrichten.");
    }
    screen_ = screen;
    active_ = true;
    g_current = this;

    raw();  // Ctrl keys reach the program as keys (Ctrl+C still ends it, see collect_keys)
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    wtimeout(stdscr, 0);  // reads take what is there; the waits sleep in poll()
    set_escdelay(kEscDelayMs);
    teach_common_key_sequences();

    if (has_colors()) start_color();
    colours_ = terminal::ColourPlan::choose(has_colors(), COLORS, COLOR_PAIRS);
    for (const auto& p : colours_.pairs())
        init_pair(static_cast<short>(p.pair), static_cast<short>(p.foreground), static_cast<short>(p.background));
    video().colour = !colours_.monochrome();
}

TerminalBackend::~TerminalBackend() {
    restore();
    if (screen_ != nullptr) delscreen(static_cast<SCREEN*>(screen_));
    screen_ = nullptr;
    if (g_current == this) g_current = nullptr;
}

void TerminalBackend::restore() {
    if (!active_) return;
    active_ = false;
    clear_restore_function();
    curs_set(1);
    endwin();
}

void TerminalBackend::restore_and_report(const std::string& cp437_message) {
    restore();
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", cp437::to_utf8(cp437_message).c_str());
}

void TerminalBackend::check_ended() {
    if (const int sig = pending_signal()) throw RunEnded::by_signal(sig);
    if (!active_) throw RunEnded::lost();
}

// --- keyboard --------------------------------------------------------------

void TerminalBackend::collect_keys() {
    wint_t value = 0;
    for (int got = wget_wch(stdscr, &value); got != ERR; got = wget_wch(stdscr, &value)) {
        std::optional<RawKey> key;
        if (got == KEY_CODE_YES) {
            if (value == KEY_RESIZE) repaint_all_ = true, too_small_shown_ = false;
            else key = terminal::decode_key_code(static_cast<int>(value));
        } else {
            key = terminal::decode_character(static_cast<char32_t>(value));
        }
        // The keyboard is raw, so Ctrl+C comes as a byte and not as SIGINT;
        // it still ends the program, as on any terminal.
        if (key && key->ch == kControlC) throw RunEnded::by_signal(SIGINT);
        // A key typed while the screen is too small to be shown would act
        // on what the pupil cannot see: it is dropped.
        if (key && !too_small()) keys().push_back(*key);
    }
    input_may_be_there_ = false;
}

bool TerminalBackend::too_small() const {
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    return rows < kRows || columns < kColumns;
}

int TerminalBackend::longest_sleep_ms() const { return kPollSliceMs; }

void TerminalBackend::poll_input(int timeout_ms) {
    if (!active_) return;
    // A look (timeout 0) after a sleep that found nothing asks nothing: a
    // key that came since wakes the next sleep at once.
    if (timeout_ms > 0 || input_may_be_there_) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_wake_descriptor(), POLLIN, 0}};
        const int ready = poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout_ms);
        if (ready < 0) input_may_be_there_ = true;  // a signal (a resize among them) came
        if (ready > 0) {
            if (fds[1].revents != 0) drain_signal_wake(), input_may_be_there_ = true;
            // The terminal went away (its window was closed) without a
            // hangup signal reaching the program.
            if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw RunEnded::lost();
            if (fds[0].revents != 0) input_may_be_there_ = true;
        }
    }
    if (input_may_be_there_) collect_keys();
}

void TerminalBackend::discard_keys() {
    keys().clear();
    if (active_) flushinp();
}

// --- screen ----------------------------------------------------------------

void TerminalBackend::draw() {
    if (!active_) return;
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    if (rows != shown_rows_ || columns != shown_columns_) {
        shown_rows_ = rows;
        shown_columns_ = columns;
        repaint_all_ = true;
        too_small_shown_ = false;
    }
    if (too_small()) {
        if (!too_small_shown_) draw_too_small(rows, columns);
        return;
    }
    if (repaint_all_) {
        wclear(stdscr);  // the next refresh repaints all
        shown_.forget();
        cursor_row_shown_ = -1;
        repaint_all_ = false;
    }
    const auto& runs = shown_.take_changes(video().memory);
    for (const ChangedRun& run : runs)
        for (int column = run.first; column <= run.last; ++column) {
            const int cell = run.row * kColumns + column;
            draw_cell(run.row, column, shown_.character(cell), shown_.attribute(cell));
        }

    const Video& v = video();
    const int row = v.cursor_visible ? std::clamp(v.cursor_row, 1, kRows) : kRows;
    const int column = v.cursor_visible ? std::clamp(v.cursor_col, 1, kColumns) : kColumns;
    const bool cursor_same = v.cursor_visible == cursor_shown_ && row == cursor_row_shown_ && column == cursor_col_shown_;
    if (runs.empty() && cursor_same) return;  // nothing to send
    wmove(stdscr, row - 1, column - 1);
    curs_set(v.cursor_visible ? 1 : 0);
    cursor_shown_ = v.cursor_visible;
    cursor_row_shown_ = row;
    cursor_col_shown_ = column;
    wrefresh(stdscr);
}

void TerminalBackend::draw_too_small(int rows, int columns) {
    wclear(stdscr);
    const auto lines = terminal::too_small_lines(columns, rows);
    for (int i = 0; i < static_cast<int>(lines.size()) && i < rows; ++i)
        mvwaddnwstr(stdscr, i, 0, lines[static_cast<std::size_t>(i)].c_str(), columns);
    curs_set(0);
    wrefresh(stdscr);
    too_small_shown_ = true;
    repaint_all_ = true;  // once it is large enough again
}

void TerminalBackend::draw_cell(int row, int column, std::uint8_t ch, std::uint8_t attribute) {
    const terminal::CellStyle style = colours_.style(attribute);
    const wchar_t text[2] = {style.hidden ? L' ' : static_cast<wchar_t>(terminal::glyph_for(ch)), L'\0'};
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.reverse) attrs |= A_REVERSE;
    cchar_t cell;
    setcchar(&cell, text, attrs, static_cast<short>(style.pair), nullptr);
    mvwadd_wchnstr(stdscr, row, column, &cell, 1);
}

}  // namespace platform
