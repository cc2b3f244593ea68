// Reading "timbo.cfg" in the data folder into the settings, and the colour
// schemes.
#pragma once

#include "state/settings.h"

// Reads the eight settings: the name/value pairs of the file, sorted by
// their upper-cased names, give the settings by position.
void read_config();

// The eight settings from a configuration loaded into LoadedText.
void take_settings_from_list();

// The colour pairs of the configured scheme; the normal pair becomes current.
void apply_colour_scheme();
