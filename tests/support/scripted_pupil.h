// A pupil in front of the headless screen: whenever the program wants a key
// and the script is empty, the pupil tells from the screen what is asked and
// presses keys - what a plan says for the nth question of that kind, or the
// default of the subject at hand. The drills and the dictation each name
// their questions and defaults (support/drill_pupil.h,
// support/dictation_pupil.h).
//
// Header only, so that the benchmark can use it as well as the tests.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

namespace test {

// CP437 text of cells (r, c) .. (r, c + n - 1).
inline std::string screen_bytes(int r, int c, int n) {
    std::string text;
    for (int k = c; k < c + n && k <= 80; ++k)
        text += static_cast<char>(platform::video().memory[static_cast<std::size_t>(((r - 1) * 80 + k - 1) * 2)]);
    return text;
}

inline std::string trimmed_bytes(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

template <typename Question>
class ScriptedPupil : public platform::HeadlessBackend {
public:
    // Keys for the nth question of its kind (from 1), as tokens: "Enter" and
    // "ESC" are those keys, anything the subject does not name otherwise is
    // typed as CP437 bytes. nullopt: the subject's default. An empty list
    // presses nothing, which ends the run there.
    using Plan = std::function<std::optional<std::vector<std::string>>(Question, int nth)>;
    Plan plan;
    // Sees the screen at every question before the pupil presses keys.
    std::function<void(Question, int nth)> observe;

    bool key_waiting() override {
        respond_if_idle();
        return HeadlessBackend::key_waiting();
    }
    platform::RawKey read_key_raw() override {
        respond_if_idle();
        return HeadlessBackend::read_key_raw();
    }
    bool wait_for_key(double seconds) override {
        respond_if_idle();
        return HeadlessBackend::wait_for_key(seconds);
    }

protected:
    // A run that never ends is a fault: past this many questions the pupil
    // presses nothing more, which ends the run.
    int max_questions = 1000;

    int count_of(Question q) const {
        const auto found = counts_.find(q);
        return found == counts_.end() ? 0 : found->second;
    }

    virtual Question question_on_screen() const = 0;
    // true: the question is still the one answered before; the pupil has
    // arranged what happens meanwhile and does not answer again.
    virtual bool still_answered(Question) { return false; }
    // What the pupil notes from the screen at a new question.
    virtual void take_note(Question) {}
    virtual std::vector<std::string> default_keys(Question) const = 0;
    // "ahead X": X (Enter, ESC or characters) typed ahead, in the keyboard
    // buffer at once, for the program to read or discard.
    virtual void press(const std::string& token) {
        if (token.rfind("ahead ", 0) == 0) {
            const std::string keys = token.substr(6);
            if (keys == "Enter") return add_key_ahead({13, 0}, token);
            if (keys == "ESC") return add_key_ahead({27, 0}, token);
            for (char c : keys) add_key_ahead({static_cast<std::uint8_t>(c), 0}, token);
            return;
        }
        if (token == "Enter") return add_key({13, 0}, "Enter");
        if (token == "ESC") return add_key({27, 0}, "ESC");
        for (char c : token) add_key({static_cast<std::uint8_t>(c), 0}, "typing " + token);
    }

private:
    std::map<Question, int> counts_;
    int questions_ = 0;

    void respond_if_idle() {
        if (steps_left() > 0) return;
        const Question q = question_on_screen();
        if (still_answered(q) || ++questions_ > max_questions) return;
        const int nth = ++counts_[q];
        take_note(q);
        if (observe) observe(q, nth);
        std::optional<std::vector<std::string>> keys;
        if (plan) keys = plan(q, nth);
        if (!keys) keys = default_keys(q);
        for (const std::string& token : *keys) press(token);
    }
};

}  // namespace test
