// What the key reader does through the layers above it. The shell installs
// these when the program starts (install_program_hooks); until then F2 and
// the pause note do nothing and an empty editor field shows a blank.
#pragma once

#include <string>

struct KeyReaderHookTable {
    void (*open_log_viewer)() = nullptr;                           // on F2
    void (*write_pause_note)(const std::string& record) = nullptr;  // after the idle time
    // The first character of the stored entry that an empty field shows
    // between blinks of the cursor (a cloze gap's earlier answer).
    char (*stored_entry_first_char)() = nullptr;
};

extern KeyReaderHookTable KeyReaderHooks;
