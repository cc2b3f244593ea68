// Settings read from "timbo.cfg" in the data folder, and the colour schemes.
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

// Reads the eight settings: the name/value pairs of the file, sorted by
// their upper-cased names, give the settings by position.
void read_config();

// The number of settings taken from the file, by position.
inline constexpr int kConfigPositions = 8;

// The settings from the filled selection list tables (fill_list_from_pairs
// on the loaded file): position n is the description of entry n.
void take_config_settings();

// A scheme of its own ("grau", "grauinvers"); every other name gives the
// default colours.
bool is_colour_scheme(const std::string& name);

// The colour pairs of the configured scheme; the normal pair becomes current.
void apply_colour_scheme();

void reset_config();
