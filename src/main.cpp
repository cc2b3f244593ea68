// TIMBO: the program on the terminal (ncursesw) or in a window of its own
// (SDL2).
//
// The program reads no options for the pupil; the only switches choose
// where it shows itself:
//   (none)         the terminal when standard input is one, else the window
//   --terminal     the terminal
//   --window       the window
//   --fullscreen   the window, full screen from the start (F11 switches)
// and --version prints the version and ends.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/private_folder.h"
#include "platform/terminal/terminal_backend.h"
#include "shell/program.h"
#include "timbo_version.h"
#ifdef TIMBO_HAVE_WINDOW
#include "platform/window/window_backend.h"
#endif

namespace {

enum class Where { Terminal, Window, FullScreen };

constexpr const char* kUsage =
    "Aufruf: timbo [--terminal | --window | --fullscreen | --version]\n"
    "  ohne Angabe: im Terminal, wenn es aus einem gestartet wird, sonst im Fenster\n";

bool choose(int argc, char** argv, Where& where) {
#ifdef TIMBO_HAVE_WINDOW
    where = isatty(STDIN_FILENO) ? Where::Terminal : Where::Window;
#else
    where = Where::Terminal;
#endif
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--terminal") where = Where::Terminal;
        else if (arg == "--window") where = Where::Window;
        else if (arg == "--fullscreen") where = Where::FullScreen;
        else return false;
    }
#ifndef TIMBO_HAVE_WINDOW
    if (where != Where::Terminal) {
        std::fprintf(stderr, "TIMBO wurde ohne Fenster gebaut (SDL2 fehlte): nur --terminal.\n");
        return false;
    }
#endif
    return true;
}

// Runs the program on one backend. A signal (terminal) or the closed window
// ends it like "Beenden"; the screen images go with this run's folder.
template <typename Backend, typename Closed, typename... Args>
int run_on(Args&&... args) {
    try {
        Backend backend(std::forward<Args>(args)...);
        platform::install_backend(&backend);
        run_program();
        platform::install_backend(nullptr);
        return 0;
    } catch (const Closed&) {
        platform::install_backend(nullptr);
        return 0;
    } catch (...) {
        platform::install_backend(nullptr);
        throw;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("timbo " TIMBO_VERSION);
        return 0;
    }
    Where where = Where::Terminal;
    if (!choose(argc, argv, where)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        platform::PrivateFolder images;
        platform::set_image_folder(images.path());
        try {
#ifdef TIMBO_HAVE_WINDOW
            if (where != Where::Terminal) {
                platform::WindowOptions options;
                options.full_screen = where == Where::FullScreen;
                return run_on<platform::WindowBackend, platform::WindowClosed>(options);
            }
#endif
            return run_on<platform::TerminalBackend, platform::TerminalClosed>();
        } catch (const platform::FileError& failure) {
            // A second failure while the error trap was showing a message.
            std::fprintf(stderr, "TIMBO beendet: Fehler %d (%s)\n", failure.number, failure.detail.c_str());
            return 1;
        }
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "TIMBO beendet: %s\n", fault.what());
        return 1;
    }
}
