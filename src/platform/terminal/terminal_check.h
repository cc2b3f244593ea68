// Whether the terminal named by TERM can show the program's screen.
#pragma once

#include <string>

namespace platform::terminal {

// Empty when the terminal is known and can put the cursor anywhere; else a
// German message (UTF-8) that names the problem and the terminal needed.
// A terminal without cursor addressing (TERM=dumb, a printing terminal)
// would show a blank screen.
std::string unusable_terminal_message();

}  // namespace platform::terminal
