/*
 * Puts the shared state back to its start values by calling each part's own reset and setting
 * directly the variables that have none.
 */
#include "state/program_state.h"

#include "state/colours.h"
#include "state/folders.h"
#include "state/location.h"
#include "state/login_results.h"
#include "state/pupil_paths.h"
#include "state/settings.h"
#include "state/text_entry.h"
#include "state/typing_position.h"

void reset_state() {
    reset_colour_pairs();
    reset_line_editor();
    reset_pupil_paths();
    reset_login_results();
    reset_config();
    Location.clear();
    StartFolder.clear();
    DataFolder.clear();
    ClassFolder.clear();
    SoughtFolder.clear();
    // These repeat the initial values in typing_position.cpp and must change with them.
    TypingRow = 3;
    TypingColumn = 3;
}
