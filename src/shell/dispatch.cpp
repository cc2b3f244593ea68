/*
 * Turns the chosen menu code into a call by way of one constant table. dispatch_menu_code clears
 * the work screen, looks for the row whose code equals MenuCode, sets ClassFolder where the row
 * names one, and then starts the drill variant or the action. menu_commands gives read-only access
 * to the same table.
 */
#include "shell/dispatch.h"

#include "arithmetic/plus_minus_drill.h"
#include "arithmetic/times_table_drill.h"
#include "cloze/cloze_module.h"
#include "dictation/dictation_module.h"
#include "menu/menu_run.h"
#include "pupils/project_service.h"
#include "pupils/service_mode.h"
#include "screen/work_screen.h"
#include "shell/logo.h"
#include "shell/program.h"
#include "state/folders.h"

namespace {

// Codes are compared as whole strings, leading blank included. In each row at most one of action
// and variant is set.
const MenuCommand kCommands[] = {
    {" 1 1", show_title_window, nullptr, ""},
    {" 1 2", nullptr, nullptr, ""},  // "Dateien speichern" is disabled
    {" 1 3", nullptr, nullptr, ""},  // "Dateien laden" is disabled
    {" 1 4", restart_login, nullptr, ""},
    {" 1 5", toggle_service_mode, nullptr, ""},
    {" 1 6", quit_program, nullptr, ""},
    {" 2 1", run_dictation_module, nullptr, "Klasse2"},
    {" 2 2", run_dictation_module, nullptr, "Klasse3"},
    {" 2 3", run_dictation_module, nullptr, "Klasse4"},
    {" 2 4", run_error_list, nullptr, ""},
    {" 2 5", continue_dictation, nullptr, ""},
    {" 3 1", run_cloze_module, nullptr, "Klasse2"},
    {" 3 2", run_cloze_module, nullptr, "Klasse3"},
    {" 3 3", run_cloze_module, nullptr, "Klasse4"},
    {" 4 1", nullptr, &PlusTo20, ""},
    {" 4 2", nullptr, &MinusTo20, ""},
    {" 4 3", nullptr, &PlusTo75, ""},
    {" 4 4", nullptr, &MinusTo75, ""},
    {" 4 5", run_times_table_drill, nullptr, ""},
    {" 5 1", new_project, nullptr, ""},
    {" 5 2", new_pupil, nullptr, ""},
    {" 5 3", delete_project, nullptr, ""},
    {" 5 4", delete_pupil, nullptr, ""},
};

}  // namespace

std::span<const MenuCommand> menu_commands() { return kCommands; }

void dispatch_menu_code() {
    clear_work_screen();
    for (const MenuCommand& command : kCommands) {
        if (command.code != MenuCode) continue;
        // Set before the call, because the actions take no arguments: " 2 2" stores "Klasse3" and
        // then runs run_dictation_module.
        if (!command.class_folder.empty()) ClassFolder = command.class_folder;
        if (command.variant != nullptr) run_plus_minus_drill(*command.variant);
        else if (command.action != nullptr) command.action();
        // The first match ends the search, so a second row with the same code would never run.
        return;
    }
}
