/*
 * Plays a queue of keys and waits against a virtual clock. Whatever lets time pass goes through
 * pass_time, which moves the clock and uses up the waits at the front of the queue, and a key can
 * be read only once it has reached the front. Speech is kept as a list of timed entries, and
 * whether it is still running follows from comparing the clock with a stored end time.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr long long kMicrosPerDay = 86400LL * 1000000LL;
}

HeadlessBackend::Micros HeadlessBackend::micros(double seconds) { return std::llround(seconds * 1e6); }

HeadlessBackend::HeadlessBackend(double start_seconds, int month, int day, int year)
    : now_(micros(start_seconds)), month_(month), day_(day), year_(year) {}

void HeadlessBackend::add_key(RawKey key, const std::string& label) { script_.push_back({false, key, false, 0, label}); }

void HeadlessBackend::add_key_ahead(RawKey key, const std::string& label) {
    script_.push_back({false, key, true, 0, label});
}

void HeadlessBackend::add_wait(double seconds, const std::string& label) {
    script_.push_back({true, {}, false, micros(seconds), label});
}

void HeadlessBackend::discard_keys() {
    // Stops at the first wait or ordinary key, so a key typed ahead behind one of those stays in
    // the script.
    while (!script_.empty() && !script_.front().is_wait && script_.front().ahead) {
        last_label_ = script_.front().label;
        script_.pop_front();
    }
}

void HeadlessBackend::exhausted() const { throw ScriptExhausted{last_label_}; }

void HeadlessBackend::pass_time(Micros duration) {
    now_ += duration;
    total_waited_ += duration;
    // Waits of the script count down with the program's own waits.
    while (duration > 0 && !script_.empty() && script_.front().is_wait) {
        Step& step = script_.front();
        // One wait may use up several steps: 5 s against script waits of 2 s and 4 s removes the
        // first and leaves 3 s of the second.
        const Micros used = std::min(duration, step.duration);
        step.duration -= used;
        duration -= used;
        if (step.duration == 0) {
            last_label_ = step.label;
            script_.pop_front();
        }
    }
}

bool HeadlessBackend::key_waiting() {
    // Throws instead of answering false, since a program polling for a key would otherwise loop
    // forever.
    if (script_.empty()) exhausted();
    return !script_.front().is_wait;
}

RawKey HeadlessBackend::read_key_raw() {
    // Blocking for a key lets the script's waits pass on the clock.
    while (!script_.empty() && script_.front().is_wait) pass_time(script_.front().duration);
    // Checked after the waits, because a script may end with them.
    if (script_.empty()) exhausted();
    const Step step = script_.front();
    script_.pop_front();
    last_label_ = step.label;
    return step.key;
}

double HeadlessBackend::seconds_since_midnight() {
    return static_cast<double>(now_ % kMicrosPerDay) / 1e6;
}

std::string HeadlessBackend::date_text() { return format_date(month_, day_, year_); }

std::string HeadlessBackend::time_text() {
    // The clock counts on past midnight, so the day is taken off first: 90061 s becomes 3661 s, or
    // 1:01:01.
    const long long s = (now_ % kMicrosPerDay) / 1000000;
    return format_time(static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
}

void HeadlessBackend::wait(double seconds) {
    if (seconds > 0) pass_time(micros(seconds));
}

bool HeadlessBackend::wait_for_key(double seconds) {
    if (script_.empty()) exhausted();
    // With waits of 1 s and 2 s before a key, a limit of 5 s passes only 3 s and gives true; a
    // limit of 2 s leaves 1 s and gives false.
    Micros until_key = 0;
    for (const Step& step : script_) {
        if (!step.is_wait) break;
        until_key += step.duration;
    }
    if (seconds > 0) pass_time(std::min(micros(seconds), until_key));
    return !script_.empty() && !script_.front().is_wait;
}

double HeadlessBackend::speech_seconds(const std::string& text, int words_per_minute) {
    int words = 0;
    bool in_word = false;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        // Counts a word at its first character, so runs of blanks add nothing: two words at 120
        // per minute last 1 s.
        if (!blank && !in_word) ++words;
        in_word = !blank;
    }
    return words_per_minute > 0 ? words * 60.0 / words_per_minute : 0.0;
}

std::string HeadlessBackend::speech_off_reason() { return no_speech_reason_; }

void HeadlessBackend::start_saying(SpeechStep::Kind kind, const std::string& text, int words_per_minute) {
    speech_.push_back({kind, text, words_per_minute, seconds_since_midnight()});
    // A new text replaces the end time of the one before; texts don't queue up.
    speech_ends_ = now_ + micros(speech_seconds(text, words_per_minute));
}

void HeadlessBackend::speak(const std::string& text, int words_per_minute) {
    // A backend without speech says nothing, as a real one would.
    if (!no_speech_reason_.empty()) return;
    Backend::speak(text, words_per_minute);
    start_saying(SpeechStep::Kind::Speak, text, words_per_minute);
}

void HeadlessBackend::repeat_speech() {
    if (!no_speech_reason_.empty() || last_spoken_.empty()) return;
    start_saying(SpeechStep::Kind::Repeat, last_spoken_, last_words_per_minute_);
}

bool HeadlessBackend::speaking() { return now_ < speech_ends_; }

void HeadlessBackend::stop_speech() {
    if (!no_speech_reason_.empty()) return;
    speech_.push_back({SpeechStep::Kind::Stop, "", 0, seconds_since_midnight()});
    // speaking() compares strictly, so it is false from this moment on.
    speech_ends_ = now_;
}

}  // namespace platform
