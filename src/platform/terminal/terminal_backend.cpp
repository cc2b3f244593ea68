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
#include "platform/host_clock.h"
#include "platform/host_state.h"
#include "platform/signals.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/screen_text.h"
#include "platform/terminal/terminal_check.h"

namespace platform {

namespace {

constexpr int kEscDelayMs = 25;   // a lone ESC arrives after this long
constexpr int kPollSliceMs = 100;  // longest wait between checks of the screen size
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

void TerminalBackend::check_signals() const {
    if (const int sig = pending_signal()) throw RunEnded::by_signal(sig);
    if (!active_) throw RunEnded::lost();
}

// --- keyboard --------------------------------------------------------------

void TerminalBackend::collect_keys() {
    wint_t value = 0;
    for (int got = wget_wch(stdscr, &value); got != ERR; got = wget_wch(stdscr, &value)) {
        std::optional<RawKey> key;
        if (got == KEY_CODE_YES) {
            if (value == KEY_RESIZE) shown_valid_ = too_small_shown_ = false;
            else key = terminal::decode_key_code(static_cast<int>(value));
        } else {
            key = terminal::decode_character(static_cast<char32_t>(value));
        }
        // The keyboard is raw, so Ctrl+C comes as a byte and not as SIGINT;
        // it still ends the program, as on any terminal.
        if (key && key->ch == kControlC) throw RunEnded::by_signal(SIGINT);
        // A key typed while the screen is too small to be shown would act
        // on what the pupil cannot see: it is dropped.
        if (key && !too_small()) keys_.push_back(*key);
    }
}

bool TerminalBackend::too_small() const {
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    return rows < kRows || columns < kColumns;
}

bool TerminalBackend::key_waiting() {
    // Only a look: the screen is sent when the program waits.
    check_signals();
    collect_keys();
    check_signals();
    return !keys_.empty();
}

RawKey TerminalBackend::read_key_raw() {
    for (;;) {
        check_signals();
        draw();
        collect_keys();
        if (!keys_.empty()) {
            const RawKey key = keys_.front();
            keys_.pop_front();
            return key;
        }
        await_input(kPollSliceMs);
    }
}

bool TerminalBackend::wait_for_key(double seconds) {
    const double deadline = monotonic_seconds() + seconds;
    for (;;) {
        check_signals();
        draw();
        collect_keys();
        if (!keys_.empty()) return true;
        const double remaining = deadline - monotonic_seconds();
        if (!(remaining > 0)) return false;  // also for a NaN wait
        await_input(slice_ms(remaining));
    }
}

int TerminalBackend::slice_ms(double remaining_seconds) {
    return static_cast<int>(std::min<double>(kPollSliceMs, std::ceil(remaining_seconds * 1000.0)));
}

void TerminalBackend::await_input(int timeout_ms) {
    if (!active_) return;
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_wake_descriptor(), POLLIN, 0}};
    const int ready = poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout_ms);
    if (ready <= 0) return;  // the time is up, or a signal (a resize among them) came
    if (fds[1].revents != 0) drain_signal_wake();
    // The terminal went away (its window was closed) without a hangup
    // signal reaching the program.
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw RunEnded::lost();
}

void TerminalBackend::discard_keys() {
    keys_.clear();
    if (active_) flushinp();
}

// --- clock -------------------------------------------------------------------

double TerminalBackend::seconds_since_midnight() { return host_seconds_since_midnight(); }
std::string TerminalBackend::date_text() { return host_date_text(); }
std::string TerminalBackend::time_text() { return host_time_text(); }

std::string TerminalBackend::kept_text(const std::string& name) { return host_kept_text(name); }

void TerminalBackend::keep_text(const std::string& name, const std::string& text) { host_keep_text(name, text); }

void TerminalBackend::wait(double seconds) {
    const double deadline = monotonic_seconds() + seconds;
    for (;;) {
        check_signals();
        draw();
        collect_keys();  // keys typed meanwhile stay in the queue
        const double remaining = deadline - monotonic_seconds();
        if (!(remaining > 0)) break;  // also for a NaN wait
        await_input(slice_ms(remaining));
    }
    check_signals();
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
        shown_valid_ = false;
        too_small_shown_ = false;
    }
    if (too_small()) {
        if (!too_small_shown_) draw_too_small(rows, columns);
        return;
    }
    if (!shown_valid_) wclear(stdscr);  // the next refresh repaints all

    const auto& memory = video().memory;
    for (int cell = 0; cell < kRows * kColumns; ++cell) {
        const auto at = static_cast<std::size_t>(2 * cell);
        const std::uint8_t ch = memory[at];
        const std::uint8_t attribute = memory[at + 1];
        if (shown_valid_ && shown_[at] == ch && shown_[at + 1] == attribute) continue;
        draw_cell(cell / kColumns, cell % kColumns, ch, attribute);
        shown_[at] = ch;
        shown_[at + 1] = attribute;
    }
    shown_valid_ = true;

    const Video& v = video();
    if (v.cursor_visible) {
        wmove(stdscr, std::clamp(v.cursor_row, 1, kRows) - 1, std::clamp(v.cursor_col, 1, kColumns) - 1);
        curs_set(1);
    } else {
        wmove(stdscr, kRows - 1, kColumns - 1);
        curs_set(0);
    }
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
    shown_valid_ = false;  // once it is large enough again, every cell is drawn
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
