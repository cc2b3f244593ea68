// From a chosen menu item to its command.
#pragma once

#include <span>
#include <string>

struct DrillVariant;

// One row of the command table. A drill item carries its variant; the
// dictation and cloze items of a class carry their class folder.
struct MenuCommand {
    std::string code;               // " 4 5"
    void (*action)();               // nullptr: nothing to do
    const DrillVariant* variant;    // set: run_plus_minus_drill with it
    std::string class_folder;       // "": ClassFolder stays as it is
};

std::span<const MenuCommand> menu_commands();

// Clears the work area and runs the command of MenuCode; "00" and codes of
// disabled items start nothing.
void dispatch_menu_code();
