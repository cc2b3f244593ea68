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
extern std::string DictationSpeech;  // "nein", "ja" (spoken while shown), "hören"/"hoeren" (spoken, not shown)
extern std::string SpeechRate;       // words per minute of the spoken dictation; "" = by class

// How a dictation part reaches the pupil: shown only, shown and spoken,
// spoken only.
enum class SpeechMode { Shown, ShownAndSpoken, SpokenOnly };

// The mode a value of DictationSpeech gives: "ja", "hören" (CP437, as the
// loader gives it from any code page) or "hoeren"; every other value, a
// missing one too, shows the parts only.
SpeechMode speech_mode_of(const std::string& value);
bool is_speech_value(const std::string& value);  // nein, ja, hören or hoeren

// The speeds the speech engine takes, in words per minute.
inline constexpr int kSlowestSpeech = 80;
inline constexpr int kFastestSpeech = 450;

// The words per minute SpeechRate gives: the number it starts with, bounded
// to the engine's speeds; 0 where it starts with no number (by class).
int speech_rate_setting(const std::string& value);

// The speed for a class folder ("Klasse2"): SpeechRate where it gives one,
// else by the class digit at the end of the name (2: 110, 3: 130, 4: 150);
// a run of no class (the error list mixes the classes) or an unknown one
// gets the slowest class's speed.
int words_per_minute_for(const std::string& class_folder);

// True in shared-folder mode: files are opened shared and locked.
bool shared_folder_mode();

void reset_config();
