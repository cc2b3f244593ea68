// Signals while the terminal is in program mode.
//
// SIGINT, SIGTERM and SIGHUP only note the signal; the backend looks at the
// note at its next poll and ends the program in order. Crash signals restore
// the terminal and die with the default action.
#pragma once

namespace platform::terminal {

// Installs the handlers (once; later calls only replace the restore
// function). restore runs from a crash handler, at exit and on
// std::terminate, so it must be safe to call at any time and more than once.
void install_signal_handlers(void (*restore)());

// Forgets the restore function (the terminal was restored for good).
void clear_restore_function();

// The number of the ending signal that arrived, or 0.
int pending_signal();

}  // namespace platform::terminal
