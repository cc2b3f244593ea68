#include "shell/error_trap.h"

#include <vector>

#include <new>
#include <stdexcept>

#include "menu/menu_bar.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "shell/refusal_messages.h"
#include "state/colours.h"
#include "state/folders.h"
#include "state/location.h"
#include "state/pupil_paths.h"

int internal_error_number(const std::exception& fault) {
    if (dynamic_cast<const std::bad_alloc*>(&fault) != nullptr) return 7;      // out of memory
    if (dynamic_cast<const std::out_of_range*>(&fault) != nullptr) return 9;   // index out of range
    return 5;                                                                  // any other fault
}

namespace {

void clear_for_message() {
    set_color(NormalFg, NormalBg);
    clear_screen();
    draw_menu_bar();
}

}  // namespace

void error_trap(const platform::FileError& failure) {
    const std::vector<std::string> lines = refusal_lines(failure);
    if (lines.empty()) {
        error_trap(failure.number);
        return;
    }
    SoughtFolder.clear();
    clear_for_message();
    message_window(lines);
}

void error_trap(int error_number) {
    // The folder a file operation was looking for when it failed; the pupil
    // folder unless the operation named another.
    const std::string sought = SoughtFolder.empty() ? PupilFolder : SoughtFolder;
    SoughtFolder.clear();
    clear_for_message();
    using namespace platform::error;
    switch (error_number) {
        case kPathNotFound:
            message_box("Kann Ordner nicht finden!");
            message_box("Suchte " + sought);
            break;
        case kDiskFull: message_box("Kann nicht speichern. Platte ist voll!"); break;
        case kDriveNotReady: message_box("Kann nicht auf Diskette zugreifen!"); break;
        case kMediaError: message_box("Datei defekt!"); break;
        case kAccessRefused: message_box("Zugriff verboten! Schreibschutz aktiviert?"); break;
        default:
            message_box("Die folgende Fehlermeldung bitte an mich weiterleiten!");
            message_box(Location + " - Programmfehler: " + number_text(error_number));
            break;
    }
}
