/*
 * Keeps the speech mode of the run at hand and passes its parts to the platform's speech.
 * begin_part_speech must come first, as it settles the mode and the speed the other calls rely on.
 * In Shown mode saying, repeating and stopping return without reaching the platform.
 */
#include "dictation/part_speech.h"

#include "dictation/dictation_state.h"
#include "dictation/spoken_part.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "state/folders.h"

namespace {

constexpr double kPollSeconds = 0.1;

SpeechMode g_mode = SpeechMode::Shown;
int g_words_per_minute = 0;
std::string g_said;         // what the part at hand was said with
bool g_off_told = false;    // this login has been told that speech is off
std::string g_pending_note;  // for the hint line of the run's first part

// The class folder of the run: the last folder of the dictation's place
// ("\projekte\KL2A\Klasse2\"); the error list drill mixes the classes.
std::string class_of_run() {
    if (DictationMode != kDictationMode || DictationFolder.size() < 2) return "";
    const std::size_t end = DictationFolder.size() - 1;
    // The search starts before the closing backslash: in "\a\bc\" end is 5, the backslash found is
    // at 2 and start is 3, which gives "bc". With no earlier backslash npos + 1 wraps to 0 and the
    // name starts at the front.
    const std::size_t start = DictationFolder.rfind('\\', end - 1) + 1;
    return DictationFolder.substr(start, end - start);
}

int words_in(const std::string& text) {
    int words = 0;
    bool in_word = false;
    for (const char c : text) {
        // Only the step from blank to non-blank counts, so a row of blanks adds no words.
        if (c != ' ' && !in_word) ++words;
        in_word = c != ' ';
    }
    return words;
}

}  // namespace

void begin_part_speech() {
    g_mode = speech_mode_of(DictationSpeech);
    g_pending_note.clear();
    if (g_mode == SpeechMode::Shown) return;
    const std::string reason = platform::speech_off_reason();
    if (reason.empty()) {
        g_words_per_minute = words_per_minute_for(class_of_run());
        return;
    }
    g_mode = SpeechMode::Shown;
    if (g_off_told) return;
    g_off_told = true;
    g_pending_note = "Kein Vorlesen: " + reason;
    platform::report_line("TIMBO: Das Diktat wird nicht vorgelesen: " + reason);
}

SpeechMode part_speech() { return g_mode; }

std::string speech_off_note() {
    std::string note;
    // The swap leaves the stored note empty, so a second call returns "".
    note.swap(g_pending_note);
    return note;
}

void forget_speech_off_note() { g_off_told = false; }

void reset_part_speech() {
    g_mode = SpeechMode::Shown;
    g_words_per_minute = 0;
    g_said.clear();
    g_off_told = false;
    g_pending_note.clear();
}

void say_current_part() {
    if (g_mode == SpeechMode::Shown) return;
    g_said = spoken_part(CurrentPart);
    platform::speak(g_said, g_words_per_minute);
}

void say_part_again() {
    if (g_mode != SpeechMode::Shown) platform::repeat_speech();
}

void stop_part_speech() {
    if (g_mode != SpeechMode::Shown && platform::speaking()) platform::stop_speech();
}

void wait_until_part_said() {
    // The speed is the divisor, so this needs a run that begin_part_speech left with speech on.
    // Ten words at 100 a minute give 2 * 10 * 60 / 100 + 3 = 15 seconds.
    const double longest = 2.0 * words_in(g_said) * 60.0 / g_words_per_minute + 3.0;
    for (double waited = 0; waited < longest && platform::speaking(); waited += kPollSeconds) {
        draw_status();
        platform::wait(kPollSeconds);
    }
}
