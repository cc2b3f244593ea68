// The test backend: an in-memory screen, a script of keys and waits, and a
// virtual clock that jumps over every wait.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

// Thrown when the program wants a key and the script has none left; it
// names the last step that was used. Not an exception of the program's own,
// so nothing in the program catches it.
struct ScriptExhausted {
    std::string last_step;
};

class HeadlessBackend : public Backend {
public:
    // The virtual clock starts at this time of day on this date.
    explicit HeadlessBackend(double start_seconds = 10 * 3600 + 15 * 60, int month = 12, int day = 22, int year = 2026);

    // Script steps, played in order. A key is there as soon as the program
    // looks for one; a wait keeps the keys after it back until the program
    // has waited that long (or, when it blocks for a key, lets the time pass).
    void add_key(RawKey key, const std::string& label);
    void add_wait(double seconds, const std::string& label);
    // Drops the steps not used (a run that ended early by a fault).
    void clear_script() { script_.clear(); }
    // A key typed ahead: pressed as soon as the steps before it are over,
    // whether the program looks for a key or is busy, so it lies in the
    // keyboard buffer until read or discarded.
    void add_key_ahead(RawKey key, const std::string& label);

    // Total virtual seconds the program waited, and the time of day now.
    double total_waited() const { return static_cast<double>(total_waited_) / 1e6; }
    std::size_t steps_left() const { return script_.size(); }

    bool key_waiting() override;
    RawKey read_key_raw() override;
    // Drops the keys typed ahead that are pressed by now. The other keys of
    // the script are pressed only when the program looks for them, so they
    // are never in the buffer to be discarded.
    void discard_keys() override;

    double seconds_since_midnight() override;
    std::string date_text() override;
    std::string time_text() override;
    void wait(double seconds) override;
    // A key of the script ends the wait at once; otherwise the clock runs
    // until the script's wait before its next key is over, at most seconds.
    bool wait_for_key(double seconds) override;

    // Speech is recorded with the virtual time it was asked for. A text
    // lasts words x 60 / words per minute seconds on the virtual clock, so
    // that waiting for its end can be tested. speak_nothing makes this
    // backend one without speech, for the given reason.
    struct SpeechStep {
        enum class Kind { Speak, Repeat, Stop };
        Kind kind;
        std::string text;  // Speak, Repeat: what is said (CP437)
        int words_per_minute = 0;
        double at = 0;  // seconds since midnight
        bool operator==(const SpeechStep&) const = default;
    };
    const std::vector<SpeechStep>& speech() const { return speech_; }
    void speak_nothing(const std::string& reason) { no_speech_reason_ = reason; }
    static double speech_seconds(const std::string& text, int words_per_minute);

    std::string speech_off_reason() override;
    void speak(const std::string& text, int words_per_minute) override;
    void repeat_speech() override;
    bool speaking() override;
    void stop_speech() override;

    // The lines reported on standard error, kept here.
    const std::vector<std::string>& reported_lines() const { return reported_; }
    void report_line(const std::string& cp437_line) override { reported_.push_back(cp437_line); }

private:
    // Time is counted in whole microseconds, so that many small waits add
    // up exactly (700 polls of 0.1 s are 70 s, not a hair less).
    using Micros = long long;
    static Micros micros(double seconds);

    struct Step {
        bool is_wait;
        RawKey key;
        bool ahead;
        Micros duration;
        std::string label;
    };

    void pass_time(Micros duration);
    [[noreturn]] void exhausted() const;

    std::deque<Step> script_;
    std::string last_label_ = "(start)";
    Micros now_;
    Micros total_waited_ = 0;
    int month_, day_, year_;
    std::vector<SpeechStep> speech_;
    std::string no_speech_reason_;
    Micros speech_ends_ = 0;
    std::vector<std::string> reported_;

    void start_saying(SpeechStep::Kind kind, const std::string& text, int words_per_minute);
};

}  // namespace platform
