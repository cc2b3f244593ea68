// Settings read from "timbo.cfg" in the data folder.
#pragma once

#include <string>

extern std::string NetworkFolder;  // shared data folder; "" = local mode
extern std::string PauseLimit;     // idle seconds before a pause is noted

// True in shared-folder mode: files are opened shared and locked.
bool shared_folder_mode();

void read_config();
void apply_colour_scheme();
