// The settings of "timbo.cfg" as last read: every layer reads them, the
// configuration reader in config/ sets them.
#pragma once

#include <string>

extern std::string ContinuePrompt;   // "ja": offer an unfinished dictation at login
extern std::string ErrorListPrompt;  // "ja": offer the error list at login
// The teacher's own service number: with the time of day it gives the code
// that switches service mode on. Never shown, never logged.
extern std::string ServiceNumber;
extern std::string ColourScheme;     // "grau", "grauinvers", else the default colours
extern std::string PauseLimit;       // idle seconds before a pause is noted
extern std::string NetworkFolder;    // shared data folder; "" = local mode

// True in shared-folder mode: files are opened shared and locked.
bool shared_folder_mode();

void reset_config();
