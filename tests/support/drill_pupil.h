// A pupil in front of the headless screen for the multiplication-table
// drill: whenever the program wants a key and the script is empty, the
// pupil reads the screen, tells from the hint line what is asked, and
// presses keys - the right product by default, or what a plan says.
//
// Header only, so that the benchmark can use it as well as the tests.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

namespace test {

enum class Prompt { Answer, AfterAnswer, AnyKey, Confirm, Unknown };

// CP437 text of cells (r, c) .. (r, c + n - 1).
inline std::string screen_bytes(int r, int c, int n) {
    std::string text;
    for (int k = c; k < c + n && k <= 80; ++k)
        text += static_cast<char>(platform::video().memory[static_cast<std::size_t>(((r - 1) * 80 + k - 1) * 2)]);
    return text;
}

// What the drill waits for, told by its hint line.
inline Prompt prompt_on_screen() {
    std::string hint = screen_bytes(25, 1, 80);
    hint.erase(0, hint.find_first_not_of(' '));
    hint.erase(hint.find_last_not_of(' ') + 1);
    if (hint == "[ENTER] beendet Eingabe   [ESC] beendet Programm") return Prompt::Answer;
    if (hint == "Beliebige Taste drücken - [ESC] beendet"_cp) return Prompt::AfterAnswer;
    if (hint == "Beliebige Taste drücken"_cp) return Prompt::AnyKey;
    if (hint == "[J] oder [N] drücken"_cp) return Prompt::Confirm;
    return Prompt::Unknown;
}

struct Task {
    int a = 0, b = 0;
    bool operator==(const Task&) const = default;
    auto operator<=>(const Task&) const = default;
};

// The task line at row 8, column 55: " a * b =".
inline Task task_on_screen() {
    const std::string line = screen_bytes(8, 55, 8);
    return {line[1] - '0', line[5] - '0'};
}

class DrillPupil : public platform::HeadlessBackend {
public:
    // Keys at the nth prompt of its kind (counted from 1), as tokens:
    // "right" and "wrong" type an answer and Enter, "ESC" and "Enter" are
    // those keys, anything else is typed. No plan, or nullopt: the right
    // product at an answer prompt, a blank at a key prompt, nothing at a
    // question. An empty list presses nothing, which ends the run there.
    using Plan = std::function<std::optional<std::vector<std::string>>(Prompt, int nth)>;
    Plan plan;
    // Sees the screen at every prompt before the pupil presses keys.
    std::function<void(Prompt, int nth)> observe;

    std::vector<Task> asked;  // the task at each answer prompt
    // A drill that never ends is a fault: past this many prompts the pupil
    // presses nothing more, which ends the run.
    int max_prompts = 1000;
    int prompts(Prompt p) const {
        const auto found = counts_.find(p);
        return found == counts_.end() ? 0 : found->second;
    }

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

private:
    std::map<Prompt, int> counts_;
    int prompts_seen_ = 0;

    void respond_if_idle() {
        if (steps_left() > 0 || ++prompts_seen_ > max_prompts) return;
        const Prompt prompt = prompt_on_screen();
        const int nth = ++counts_[prompt];
        if (prompt == Prompt::Answer) asked.push_back(task_on_screen());
        if (observe) observe(prompt, nth);
        std::optional<std::vector<std::string>> keys;
        if (plan) keys = plan(prompt, nth);
        if (!keys) keys = default_keys(prompt);
        for (const std::string& token : *keys) press(token);
    }

    static std::vector<std::string> default_keys(Prompt prompt) {
        switch (prompt) {
            case Prompt::Answer: return {"right"};
            case Prompt::AfterAnswer:
            case Prompt::AnyKey: return {" "};
            default: return {};
        }
    }

    void press(const std::string& token) {
        const Task task = task_on_screen();
        if (token == "right" || token == "wrong") {
            const int answer = task.a * task.b + (token == "wrong" ? 1 : 0);
            for (char c : std::to_string(answer)) add_key({static_cast<std::uint8_t>(c), 0}, "answer " + token);
            add_key({13, 0}, "answer " + token);
        } else if (token == "ESC") {
            add_key({27, 0}, "ESC");
        } else if (token == "Enter") {
            add_key({13, 0}, "Enter");
        } else {
            for (char c : token) add_key({static_cast<std::uint8_t>(c), 0}, "typing " + token);
        }
    }
};

}  // namespace test
