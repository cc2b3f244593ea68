/*
 * Loads eight settings by position and turns the configured scheme name into the global colours.
 * read_config loads the file, take_settings_from_list fills the list tables from its pairs, and
 * take_config_settings copies the descriptions out. apply_colour_scheme reads ColourScheme, so it
 * belongs after them.
 */
#include "config/config.h"

#include "platform/files.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "screen/text.h"
#include "state/colours.h"
#include "state/folders.h"

namespace {

// Slot 0 is null because positions start at 1. The order has to match the sorted names in the
// file: a further name that sorts earlier would shift every setting behind it.
std::string* const kSettingAt[9] = {
    nullptr,        &ContinuePrompt, &ErrorListPrompt, &ServiceNumber, &ColourScheme,
    &PauseLimit,    &NetworkFolder,  &DictationSpeech, &SpeechRate,
};

struct Scheme {
    const char* name;
    int normal_fg, normal_bg, bar_fg, bar_bg, window_fg, window_bg, bar_hot_fg, menu_hot_fg, gap_open_fg, gap_right_fg;
};

// Stands apart from kSchemes, so is_colour_scheme is false for the empty name.
const Scheme kDefaultScheme{"", 1, 15, 15, 1, 15, 1, 4, 4, 4, 3};
const Scheme kSchemes[] = {
    {"grau", 0, 7, 7, 0, 7, 0, 3, 3, 3, 2},
    {"grauinvers", 7, 0, 0, 7, 0, 7, 2, 2, 2, 3},
};

}  // namespace

void read_config() {
    NetworkFolder.clear();
    LoadPath = DataFolder + "\\timbo.cfg";
    LoadName = "Config";
    // An empty settings file for the teacher to fill in, where this
    // account may make one; reading never makes a file.
    platform::make_file_if_allowed(LoadPath);
    load_text_file();
    take_settings_from_list();
}

void take_settings_from_list() {
    fill_list_from_pairs();
    take_config_settings();
}

void take_config_settings() {
    for (int position = 1; position <= kConfigPositions; ++position) {
        std::string value = ListDescriptions[position];
        *kSettingAt[position] = trim_blanks(value);
    }
    // A single blank (which trimming leaves alone) also means local mode.
    if (NetworkFolder == " ") NetworkFolder.clear();
}

bool is_colour_scheme(const std::string& name) {
    for (const Scheme& s : kSchemes)
        if (name == s.name) return true;
    return false;
}

// The name has to match exactly: "Grau" or an empty setting keeps the default scheme.
void apply_colour_scheme() {
    const Scheme* scheme = &kDefaultScheme;
    for (const Scheme& s : kSchemes)
        if (ColourScheme == s.name) scheme = &s;
    NormalFg = scheme->normal_fg, NormalBg = scheme->normal_bg;
    BarFg = scheme->bar_fg, BarBg = scheme->bar_bg;
    WindowFg = scheme->window_fg, WindowBg = scheme->window_bg;
    BarHotFg = scheme->bar_hot_fg, MenuHotFg = scheme->menu_hot_fg;
    GapOpenFg = scheme->gap_open_fg, GapRightFg = scheme->gap_right_fg;
    set_color(NormalFg, NormalBg);
}
