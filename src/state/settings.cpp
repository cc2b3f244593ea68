/*
 * Stores the settings as plain text and interprets the speech ones only when asked, so a changed
 * string takes effect at the next call.
 */
#include "state/settings.h"

#include <algorithm>

#include "platform/cp437.h"

std::string ContinuePrompt;
std::string ErrorListPrompt;
std::string ServiceNumber;
std::string ColourScheme;
std::string PauseLimit;
std::string NetworkFolder;
std::string DictationSpeech;
std::string SpeechRate;

bool shared_folder_mode() { return !NetworkFolder.empty(); }

void reset_config() {
    ContinuePrompt.clear();
    ErrorListPrompt.clear();
    ServiceNumber.clear();
    ColourScheme.clear();
    PauseLimit.clear();
    NetworkFolder.clear();
    DictationSpeech.clear();
    SpeechRate.clear();
}

// The comparison is exact, so "Ja" counts as an unknown value.
SpeechMode speech_mode_of(const std::string& value) {
    if (value == "ja") return SpeechMode::ShownAndSpoken;
    if (value == "hören"_cp || value == "hoeren") return SpeechMode::SpokenOnly;
    return SpeechMode::Shown;
}

// "nein" needs its own test, since speech_mode_of gives Shown for it and for unknown values alike.
bool is_speech_value(const std::string& value) { return value == "nein" || speech_mode_of(value) != SpeechMode::Shown; }

int speech_rate_setting(const std::string& value) {
    const std::size_t digits = value.find_first_not_of("0123456789");
    // If the value is all digits, npos takes the whole string; "120 W" gives "120", and " 120"
    // gives "".
    const std::string number = value.substr(0, digits);
    if (number.empty()) return 0;
    // More digits than any speed has: the fastest, without overflow.
    if (number.size() > 3) return kFastestSpeech;
    // "0" becomes 80, so a result of 0 still means that no number was given.
    return std::clamp(std::stoi(number), kSlowestSpeech, kFastestSpeech);
}

int words_per_minute_for(const std::string& class_folder) {
    // 0 counts as false here and leads on to the class digit.
    if (const int set = speech_rate_setting(SpeechRate)) return set;
    const char digit = class_folder.empty() ? ' ' : class_folder.back();
    switch (digit) {
        case '3': return 130;
        case '4': return 150;
        default: return 110;
    }
}
