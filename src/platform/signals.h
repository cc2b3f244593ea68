// Signals while a backend (the terminal or the window) runs the program.
//
// The ending signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
// SIGALRM) only note the signal and wake the backend's wait; the backend
// looks at the note at its next poll and ends the program in order, with
// the exit status of run_end.h. A hangup that was ignored when the program
// started (nohup) stays ignored. SIGPIPE and SIGXFSZ are ignored: a write
// that fails comes back as an error of the file layer. Crash signals run
// the restore function, remove the private folders and die with the
// default action.
#pragma once

namespace platform {

// Installs the handlers (once; later calls only replace the restore
// function, which may be null). restore runs from a crash handler, at exit
// and on std::terminate, so it must be safe to call at any time and more
// than once.
void install_signal_handlers(void (*restore)());

// Forgets the restore function (the screen was given back for good).
void clear_restore_function();

// The number of the ending signal that arrived, or 0.
int pending_signal();

// A descriptor that becomes readable when an ending signal has arrived, for
// a wait to end at once; -1 before install_signal_handlers.
int signal_wake_descriptor();

// Empties the wake descriptor (after the signal was seen).
void drain_signal_wake();

}  // namespace platform
