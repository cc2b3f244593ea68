/*
 * Looks TERM up in the terminfo database and turns the first obstacle found into a refusal text,
 * before curses itself starts.
 */
#include "platform/terminal/terminal_check.h"

#include <cstdio>
#include <cstdlib>

// Kept apart: term.h defines macros (lines, columns, ...) that clash with
// ordinary names elsewhere in the backend.
#include <curses.h>
#include <term.h>

namespace platform::terminal {

std::string unusable_terminal_message() {
    const std::string needed = " TIMBO braucht ein Terminal mit Cursorsteuerung, zum Beispiel xterm, linux oder screen.";
    const char* name = std::getenv("TERM");
    const std::string term = name != nullptr ? name : "";
    if (term.empty()) return "Die Umgebungsvariable TERM ist nicht gesetzt." + needed;
    int status = 0;
    // With a status pointer setupterm returns ERR for an unknown name; with null it would print a
    // message and exit.
    if (setupterm(term.c_str(), fileno(stdout), &status) != OK)
        return "Das Terminal \"" + term + "\" ist unbekannt." + needed;
    const char* addressing = tigetstr("cup");
    const bool usable = addressing != nullptr && addressing != reinterpret_cast<char*>(-1);
    // Frees the entry setupterm loaded; addressing may point into it, so it is tested before.
    del_curterm(cur_term);
    if (!usable) return "Das Terminal \"" + term + "\" kann den Cursor nicht setzen." + needed;
    return "";
}

}  // namespace platform::terminal
