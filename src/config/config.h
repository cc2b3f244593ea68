// Reading "timbo.cfg" in the data folder into the settings, and the colour
// schemes.
#pragma once

#include "state/settings.h"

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

// The eight settings from a configuration loaded into LoadedText: the
// list tables filled from it, then take_config_settings.
void take_settings_from_list();

// The colour pairs of the configured scheme; the normal pair becomes current.
void apply_colour_scheme();
