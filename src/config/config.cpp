#include "config/config.h"

std::string NetworkFolder;
std::string PauseLimit;

bool shared_folder_mode() { return !NetworkFolder.empty(); }

// The configuration file is read by the configuration module; until it is
// there the built-in defaults stay in force.
void read_config() {}
void apply_colour_scheme() {}
