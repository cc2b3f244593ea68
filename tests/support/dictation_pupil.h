// A pupil in front of the headless screen for the dictation: whenever the
// program wants a key and the script is empty, the pupil tells from the
// hint line what is asked, reads the part from the reading box while the
// countdown runs, and types it back - right by default, or what a plan
// says.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "input/line_editor.h"
#include "platform/cp437.h"
#include "platform/headless/headless_backend.h"
#include "support/drill_pupil.h"

namespace test {

enum class Ask { Countdown, Entry, Hint, ErrorKey, Confirm, AnyKey, Chooser, Unknown };

inline std::string trimmed_bytes(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class DictationPupil : public platform::HeadlessBackend {
public:
    // Keys for the nth question of its kind (from 1), as tokens: "Enter",
    // "ESC", "wait N" (N seconds pass), anything else typed as CP437 bytes.
    // nullopt: the default (a blank at the countdown and at any key, the
    // part and Enter at an entry, Enter in the chooser, nothing at the stop
    // question). An empty list presses nothing, which ends the run there.
    using Plan = std::function<std::optional<std::vector<std::string>>(Ask, int nth)>;
    Plan plan;
    // Sees the screen at every question before the pupil presses keys.
    std::function<void(Ask, int nth)> observe;

    std::vector<std::string> parts_read;  // the reading box at each countdown
    std::vector<std::string> hints;       // the text of each hint window
    int asked(Ask a) const {
        const auto found = counts_.find(a);
        return found == counts_.end() ? 0 : found->second;
    }
    int max_questions = 2000;

    bool key_waiting() override {
        respond_if_idle();
        return HeadlessBackend::key_waiting();
    }
    platform::RawKey read_key_raw() override {
        respond_if_idle();
        return HeadlessBackend::read_key_raw();
    }

private:
    std::map<Ask, int> counts_;
    int questions_ = 0;
    bool in_countdown_ = false;

    static Ask ask_on_screen() {
        const std::string hint = trimmed_bytes(screen_bytes(25, 1, 62));
        if (hint == "[Leertaste] verkürzt die Wartezeit"_cp) return Ask::Countdown;
        if (hint == "[ENTER] für weiter - [ESC] bricht Diktat ab"_cp) return EditEcho == 1 ? Ask::Entry : Ask::Hint;
        if (hint == "Fehler! Mit beliebiger Taste noch mal versuchen") return Ask::ErrorKey;
        if (hint == "[J] oder [N] Taste drücken"_cp) return Ask::Confirm;
        if (hint == "Beliebige Taste drücken"_cp) return Ask::AnyKey;
        if (hint == "↓↑ wählen aus - Buchstabe springt - ENTER übernimmt"_cp) return Ask::Chooser;
        return Ask::Unknown;
    }

    void respond_if_idle() {
        if (steps_left() > 0) return;
        const Ask ask = ask_on_screen();
        // The countdown looks for a key every second; the pupil answers once.
        if (ask == Ask::Countdown && in_countdown_) return add_wait(1, "still reading");
        in_countdown_ = ask == Ask::Countdown;
        if (++questions_ > max_questions) return;
        const int nth = ++counts_[ask];
        if (ask == Ask::Countdown) parts_read.push_back(trimmed_bytes(screen_bytes(23, 3, 75)));
        if (ask == Ask::Hint)
            for (int r = 2; r <= 24; ++r) {
                const std::string line = screen_bytes(r, 1, 80);
                const std::size_t from = line.find("Aufpassen!"), to = line.rfind('!');
                if (from != std::string::npos) hints.push_back(line.substr(from, to - from + 1));
            }
        if (observe) observe(ask, nth);
        std::optional<std::vector<std::string>> keys;
        if (plan) keys = plan(ask, nth);
        if (!keys) keys = default_keys(ask);
        for (const std::string& token : *keys) press(token);
    }

    std::vector<std::string> default_keys(Ask ask) const {
        switch (ask) {
            case Ask::Countdown:
            case Ask::Hint:
            case Ask::ErrorKey:
            case Ask::AnyKey: return {" "};
            case Ask::Entry: return {parts_read.empty() ? "" : parts_read.back(), "Enter"};
            case Ask::Chooser: return {"Enter"};
            default: return {};
        }
    }

    void press(const std::string& token) {
        if (token == "Enter") return add_key({13, 0}, "Enter");
        if (token == "ESC") return add_key({27, 0}, "ESC");
        if (token.rfind("wait ", 0) == 0) return add_wait(std::stod(token.substr(5)), token);
        for (char c : token) add_key({static_cast<std::uint8_t>(c), 0}, "typing " + token);
    }
};

}  // namespace test
