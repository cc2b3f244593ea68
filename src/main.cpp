// TIMBO: the program on the terminal (ncursesw) or in a window of its own
// (SDL2).
//
// The program reads no options for the pupil; the only switches choose
// where it shows itself:
//   (none)         the terminal when standard input is one, else the window
//   --terminal     the terminal
//   --window       the window
//   --fullscreen   the window, full screen from the start (F11 switches)
// and --version prints the version and ends; one more is for the desktop
// launcher, which has no screen of its own:
//   --error TEXT   TEXT shown as the program shows its own failures to
//                  start, then the end with status 1
//
// The exit status follows one rule (platform/run_end.h): 0 after "Beenden"
// and a closed window, 128 + N after the ending signal N, 1 when the
// display or terminal went away or the program could not start or go on;
// 2 for a call it does not understand.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/private_folder.h"
#include "platform/run_end.h"
#include "platform/terminal/terminal_backend.h"
#include "shell/error_trap.h"
#include "shell/program.h"
#include "shell/refusal_messages.h"
#include "platform/window_module.h"
#include "timbo_version.h"

namespace {

enum class Where { Terminal, Window, FullScreen };

struct Call {
    Where where = Where::Terminal;
    std::string error;  // --error: only this message
};

constexpr const char* kUsage =
    "Aufruf: timbo [--terminal | --window | --fullscreen | --version]\n"
    "  ohne Angabe: im Terminal, wenn es aus einem gestartet wird, sonst im Fenster\n";

// The window's module, when it is there (a build without SDL2 has none).
const platform::WindowModule* window_module() {
    std::string why;
    return platform::window_module(why);
}

bool choose(int argc, char** argv, Call& call) {
    call.where = isatty(STDIN_FILENO) || window_module() == nullptr ? Where::Terminal : Where::Window;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--terminal") call.where = Where::Terminal;
        else if (arg == "--window") call.where = Where::Window;
        else if (arg == "--fullscreen") call.where = Where::FullScreen;
        else if (arg == "--error" && i + 1 < argc) call.error = argv[++i];
        else return false;
    }
    if (call.where != Where::Terminal && window_module() == nullptr) {
        std::fprintf(stderr, "TIMBO wurde ohne Fenster gebaut (SDL2 fehlte): nur --terminal.\n");
        return false;
    }
    return true;
}

// The program's last words: on standard error, and from the window also in
// a message box, for a pupil who started it from the desktop.
int end_with(const Call& call, const std::string& utf8_message) {
    std::fprintf(stderr, "%s\n", utf8_message.c_str());
    if (call.where != Where::Terminal) window_module()->show_error_box(utf8_message);
    return 1;
}

// A file failure while the error trap was showing its message: the trap's
// own words. An internal fault adds what a maintainer needs.
std::string second_failure_text(const platform::FileError& failure) {
    std::vector<std::string> messages = refusal_lines(failure);
    if (messages.empty()) messages = error_messages(failure.number);
    std::string text;
    for (const std::string& message : messages) text += (text.empty() ? "" : " ") + message;
    text = "TIMBO beendet: " + cp437::to_utf8(text);
    using namespace platform::error;
    const bool known = failure.number == kPathNotFound || failure.number == kDiskFull ||
                       failure.number == kDriveNotReady || failure.number == kMediaError ||
                       failure.number == kAccessRefused;
    if (!known) text += " (" + failure.detail + ")";
    return text;
}

// Runs the program on one backend until "Beenden" or the end the backend
// reports; the screen images go with this run's folder either way.
template <typename Open>
int run_on(Open open) {
    try {
        const std::unique_ptr<platform::Backend> backend = open();
        platform::install_backend(backend.get());
        const int status = run_program();
        platform::install_backend(nullptr);
        return status;
    } catch (const platform::RunEnded& end) {
        platform::install_backend(nullptr);
        if (end.why == platform::RunEnded::Why::Lost)
            std::fputs("TIMBO beendet: Die Verbindung zum Bildschirm oder Terminal ist abgerissen.\n", stderr);
        return end.exit_status();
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
    Call call;
    if (!choose(argc, argv, call)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!call.error.empty()) return end_with(call, call.error);
    try {
        platform::remove_abandoned_private_folders();
        platform::PrivateFolder images;
        platform::set_image_folder(images.path());
        try {
            if (call.where != Where::Terminal) {
                platform::WindowOptions options;
                options.full_screen = call.where == Where::FullScreen;
                return run_on([&] { return window_module()->open(options); });
            }
            return run_on([] { return std::make_unique<platform::TerminalBackend>(); });
        } catch (const platform::FileError& failure) {
            return end_with(call, second_failure_text(failure));
        }
    } catch (const std::exception& fault) {
        return end_with(call, std::string("TIMBO beendet: ") + fault.what());
    }
}
