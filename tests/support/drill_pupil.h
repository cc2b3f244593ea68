// A pupil in front of the headless screen for the multiplication-table
// drill (support/scripted_pupil.h): the pupil tells from the hint line what
// is asked and presses keys - the right product by default, or what a plan
// says.
//
// Header only, so that the benchmark can use it as well as the tests.
#pragma once

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/scripted_pupil.h"

namespace test {

enum class Prompt { Answer, AfterAnswer, AnyKey, Confirm, Unknown };

// What the drill waits for, told by its hint line.
inline Prompt prompt_on_screen() {
    const std::string hint = trimmed_bytes(screen_bytes(25, 1, 80));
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

// Plan tokens beyond the common ones: "right" and "wrong" type an answer
// and Enter. No plan, or nullopt: the right product at an answer prompt, a
// blank at a key prompt, nothing at a question.
class DrillPupil : public ScriptedPupil<Prompt> {
public:
    std::vector<Task> asked;  // the task at each answer prompt
    int prompts(Prompt p) const { return count_of(p); }

private:
    Prompt question_on_screen() const override { return prompt_on_screen(); }

    void take_note(Prompt prompt) override {
        if (prompt == Prompt::Answer) asked.push_back(task_on_screen());
    }

    std::vector<std::string> default_keys(Prompt prompt) const override {
        switch (prompt) {
            case Prompt::Answer: return {"right"};
            case Prompt::AfterAnswer:
            case Prompt::AnyKey: return {" "};
            default: return {};
        }
    }

    void press(const std::string& token) override {
        if (token != "right" && token != "wrong") return ScriptedPupil::press(token);
        const Task task = task_on_screen();
        const int answer = task.a * task.b + (token == "wrong" ? 1 : 0);
        for (char c : std::to_string(answer)) add_key({static_cast<std::uint8_t>(c), 0}, "answer " + token);
        add_key({13, 0}, "answer " + token);
    }
};

}  // namespace test
