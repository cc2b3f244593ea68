// A pupil in front of the headless screen for the dictation
// (support/scripted_pupil.h): the pupil tells from the hint line what is
// asked, reads the part from the reading box while the countdown runs, and
// types it back - right by default, or what a plan says.
#pragma once

#include <string>
#include <vector>

#include "input/line_editor.h"
#include "platform/cp437.h"
#include "support/scripted_pupil.h"

namespace test {

enum class Ask { Countdown, Entry, Hint, ErrorKey, Confirm, AnyKey, Chooser, Unknown };

// Plan tokens beyond the common ones: "wait N" lets N seconds pass, "F5"
// presses F5. No plan,
// or nullopt: a blank at the countdown and at any key, the part and Enter
// at an entry, Enter in the chooser, nothing at the stop question.
class DictationPupil : public ScriptedPupil<Ask> {
public:
    DictationPupil() { max_questions = 2000; }

    std::vector<std::string> parts_read;  // the reading box at each countdown
    std::vector<double> countdown_starts;  // the time of day at each countdown
    std::vector<std::string> hints;       // the text of each hint window
    int asked(Ask a) const { return count_of(a); }

private:
    bool in_countdown_ = false;

    Ask question_on_screen() const override {
        const std::string hint = trimmed_bytes(screen_bytes(25, 1, 62));
        if (hint == "[Leertaste] verkürzt die Wartezeit"_cp) return Ask::Countdown;
        if (hint == "[ENTER] für weiter - [ESC] bricht Diktat ab"_cp ||
            hint == "[ENTER] für weiter - [F5] noch mal hören - [ESC] Abbruch"_cp)
            return EditEcho == 1 ? Ask::Entry : Ask::Hint;
        if (hint == "Fehler! Mit beliebiger Taste noch mal versuchen") return Ask::ErrorKey;
        if (hint == "[J] oder [N] Taste drücken"_cp) return Ask::Confirm;
        if (hint == "Beliebige Taste drücken"_cp) return Ask::AnyKey;
        if (hint == "↓↑ wählen aus - Buchstabe springt - ENTER übernimmt"_cp) return Ask::Chooser;
        return Ask::Unknown;
    }

    // The countdown looks for a key every second; the pupil answers once.
    bool still_answered(Ask ask) override {
        if (ask == Ask::Countdown && in_countdown_) {
            add_wait(1, "still reading");
            return true;
        }
        in_countdown_ = ask == Ask::Countdown;
        return false;
    }

    void take_note(Ask ask) override {
        if (ask == Ask::Countdown) {
            parts_read.push_back(trimmed_bytes(screen_bytes(23, 3, 75)));
            countdown_starts.push_back(seconds_since_midnight());
        }
        if (ask == Ask::Hint)
            for (int r = 2; r <= 24; ++r) {
                const std::string line = screen_bytes(r, 1, 80);
                const std::size_t from = line.find("Aufpassen!"), to = line.rfind('!');
                if (from != std::string::npos) hints.push_back(line.substr(from, to - from + 1));
            }
    }

    std::vector<std::string> default_keys(Ask ask) const override {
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

    void press(const std::string& token) override {
        if (token.rfind("wait ", 0) == 0) return add_wait(std::stod(token.substr(5)), token);
        if (token == "F5") return add_key({0, platform::scan::kF5}, token);
        ScriptedPupil::press(token);
    }
};

}  // namespace test
