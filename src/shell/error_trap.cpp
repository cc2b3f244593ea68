/*
 * Turns a failure into message boxes on a cleared screen. A FileError first goes to refusal_lines;
 * if that has no text for it, its number takes the plain route through error_messages. Other
 * exceptions get their number from internal_error_number. SoughtFolder is shared state: a file
 * operation's folder is named in the message and then forgotten.
 */
#include "shell/error_trap.h"

#include <new>
#include <stdexcept>
#include <vector>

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

// dynamic_cast also matches derived classes, so a bad_array_new_length counts as 7 too.
int internal_error_number(const std::exception& fault) {
    if (dynamic_cast<const std::bad_alloc*>(&fault) != nullptr) return 7;      // out of memory
    if (dynamic_cast<const std::out_of_range*>(&fault) != nullptr) return 9;   // index out of range
    return 5;                                                                  // any other fault
}

std::vector<std::string> error_messages(int error_number) {
    using namespace platform::error;
    switch (error_number) {
        // The folder a file operation was looking for when it failed; the
        // pupil folder unless the operation named another.
        case kPathNotFound: return {"Kann Ordner nicht finden!", "Suchte " + (SoughtFolder.empty() ? PupilFolder : SoughtFolder)};
        case kDiskFull: return {"Kann nicht speichern. Platte ist voll!"};
        case kDriveNotReady: return {"Kann nicht auf Diskette zugreifen!"};
        case kMediaError: return {"Datei defekt!"};
        case kAccessRefused: return {"Zugriff verboten! Schreibschutz aktiviert?"};
        // Numbers without a case of their own are reported with Location; number_text adds its own
        // blank, so two follow the colon.
        default:
            return {"Die folgende Fehlermeldung bitte an mich weiterleiten!",
                    Location + " - Programmfehler: " + number_text(error_number)};
    }
}

namespace {

// Unlike clear_work_screen, this leaves the typing position and the edit text alone.
void clear_for_message() {
    set_color(NormalFg, NormalBg);
    clear_screen();
    draw_menu_bar();
}

}  // namespace

void error_trap(int error_number) {
    // The texts must be built before SoughtFolder is cleared, since they may quote it; otherwise
    // the message would name PupilFolder.
    const std::vector<std::string> messages = error_messages(error_number);
    SoughtFolder.clear();
    clear_for_message();
    for (const std::string& message : messages) message_box(message);
}

void error_trap(const platform::FileError& failure) {
    const std::vector<std::string> lines = refusal_lines(failure);
    if (lines.empty()) {
        // SoughtFolder is still untouched here, so the other overload can name it.
        error_trap(failure.number);
        return;
    }
    SoughtFolder.clear();
    clear_for_message();
    message_window(lines);
}
