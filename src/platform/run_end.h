// How a backend ends the run, other than by "Beenden", and the exit status
// the program then ends with. One rule for the terminal and the window:
//
//   0          "Beenden", and the window closed (its close button, the
//              window manager)
//   128 + N    after the ending signal N (SIGTERM 143, SIGHUP 129, SIGINT
//              130 also for Ctrl+C in the terminal, ...), as shells report
//              a program ended by a signal
//   1          the display or the terminal went away
//
// Each comes after the same clean end: the screen given back, the screen
// images removed with this run's folder.
#pragma once

namespace platform {

// Thrown at the backend's next poll (key_waiting, read_key_raw, wait,
// wait_for_key). Not derived from std::exception, so no handler for
// ordinary errors swallows it: main() catches it and ends the program.
struct RunEnded {
    enum class Why { WindowClosed, Signal, Lost };
    Why why;
    int signal_number = 0;  // for Why::Signal

    static RunEnded closed() { return {Why::WindowClosed, 0}; }
    static RunEnded by_signal(int number) { return {Why::Signal, number}; }
    static RunEnded lost() { return {Why::Lost, 0}; }

    int exit_status() const {
        switch (why) {
            case Why::WindowClosed: return 0;
            case Why::Signal: return 128 + signal_number;
            case Why::Lost: return 1;
        }
        return 1;
    }
};

}  // namespace platform
