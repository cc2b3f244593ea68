// The program's spine: start-up, the main loop and the ways out of it.
#pragma once

// Runs the program until "Beenden" and returns the exit status: 0, 1 when
// the data folder lies on a read-only file system, or what quit_program
// was given. A failure inside the error trap itself leaves this function
// as an exception.
int run_program();

// "Neuanmelden": clears the work area and starts again at the restart
// point of the start-up (configuration, colours, logo, login).
[[noreturn]] void restart_login();

// "Beenden": title window, every saved screen restored, program ended;
// `status` is the exit status (not 0 when the program cannot go on).
[[noreturn]] void quit_program();
[[noreturn]] void quit_program(int status);

// Thrown by restart_login and quit_program; caught by the main loop only.
struct RestartLogin {};
struct ProgramEnded {
    int status = 0;
};

// Every global back to its value at program start (for tests that run the
// program more than once in one process).
void reset_program_state();
