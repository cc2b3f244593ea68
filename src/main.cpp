// TIMBO on a terminal: the ncursesw backend runs the program.
#include <cstdio>
#include <exception>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/private_folder.h"
#include "platform/terminal/terminal_backend.h"
#include "shell/program.h"

int main() {
    try {
        platform::PrivateFolder images;
        platform::set_image_folder(images.path());
        try {
            platform::TerminalBackend terminal;
            platform::install_backend(&terminal);
            run_program();
            platform::install_backend(nullptr);
            return 0;
        } catch (const platform::TerminalClosed&) {
            // A signal asked the program to end; the terminal is restored.
            return 0;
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
