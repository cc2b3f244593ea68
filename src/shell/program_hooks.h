// The few calls that go up the layers: the key reader and the screen reach
// the log, the cloze gaps, the menu bar and the key reader through hooks
// that the shell installs here, so that no lower folder includes a higher one.
#pragma once

// Installed by run_program and by reset_program_state.
void install_program_hooks();
