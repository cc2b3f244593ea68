// The keyboard, the waits and the clock of a backend on a real screen (the
// terminal and the window): one loop for both.
//
// The screen is drawn only when the program waits (read_key_raw, wait,
// wait_for_key), so that each change reaches the screen once and whole.
// A look at the keyboard (key_waiting) draws nothing: every loop of the
// program that looks also waits, and that wait draws; drawing on the look
// as well would hand over a screen the program may still be building and
// make two drawings of every pass where one is enough.
#pragma once

#include <deque>
#include <string>

#include "platform/platform.h"
#include "platform/speech_module.h"

namespace platform {

class PolledBackend : public Backend {
public:
    bool key_waiting() override;
    RawKey read_key_raw() override;
    void wait(double seconds) override;
    bool wait_for_key(double seconds) override;

    // The machine's own clock and the user's state folder.
    double seconds_since_midnight() override;
    std::string date_text() override;
    std::string time_text() override;
    std::string kept_text(const std::string& name) override;
    void keep_text(const std::string& name, const std::string& text) override;

    // The German voice of the speech module, started on the first
    // question whether there is speech; it speaks beside the waits.
    std::string speech_off_reason() override;
    void speak(const std::string& text, int words_per_minute) override;
    bool speaking() override;
    void stop_speech() override;

protected:
    // What each backend does in the loop.
    // Throws RunEnded when the run must end (an ending signal, the window
    // closed, the display or terminal lost).
    virtual void check_ended() = 0;
    // Brings the screen up to date: only what changed, nothing at all when
    // nothing did.
    virtual void draw() = 0;
    // Sleeps at most timeout_ms (0: not at all) until input or a signal
    // comes, then puts the keys there are into keys().
    virtual void poll_input(int timeout_ms) = 0;
    // The longest sleep before the screen must be looked at again though no
    // input came (a blinking cursor, a changed size).
    virtual int longest_sleep_ms() const = 0;
    // The steady clock of the deadlines; the tests give their own.
    virtual double now() const;

    std::deque<RawKey>& keys() { return keys_; }

private:
    // Draws and sleeps until the deadline, or until a key is there when
    // for_key; true when a key is there.
    bool wait_until(double deadline, bool for_key);

    std::deque<RawKey> keys_;
    ModuleSpeech speech_;
};

}  // namespace platform
