// The logged-in pupil ANNA of project KL2A in front of the dictation, with
// a pupil that reads and types the parts (support/dictation_pupil.h).
#pragma once

#include <string>

#include "dictation/dictation_state.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "shell/login_period.h"
#include "state/login_results.h"
#include "state/pupil_paths.h"
#include "state/typing_position.h"
#include "pupils/text_loader.h"
#include "state/folders.h"
#include "support/dictation_pupil.h"
#include "support/scenario.h"

namespace test {

struct DictationDesk {
    Scenario scenario;
    DictationPupil pupil;

    static constexpr const char* kClass2 = "projekte/KL2A/KLASSE2/";
    static inline const std::string kPupils = Scenario::kPupilFolder;

    explicit DictationDesk(const std::string& error_list = "0   ") {
        scenario.as_data_folder().one_pupil();
        scenario.write(kPupils + "ANNA.der", error_list);
        platform::install_backend(&pupil);
        scenario.run(start_login_period);
        ClassFolder = "Klasse2";
    }

    void text_file(const std::string& name, const std::string& cp437_bytes) const {
        scenario.write(kClass2 + name, cp437_bytes);
    }
    // Part 2, "Er bellt laut.", after "Bello ist ein Hund." at row 5,
    // column 3, about to be typed, no error yet.
    static void at_second_part_of_bello() {
        LoadedText = "|Bello ist ein Hund.|Er bellt laut.|\n";
        LoadedFieldCount = 2;
        PartNumber = 2;
        CurrentPart = "Er bellt laut.";
        TypingRow = 5, TypingColumn = 3;
        PartHadError = PartsWithErrors = LastRecordedPart = 0;
    }
    // Loads a text as the chooser would.
    void load(const std::string& name) {
        LoadName = name;
        LoadPath = ProjectFolder + "Klasse2\\" + name;
        load_text_file();
    }
    std::string log() const { return scenario.exists(kPupils + "ANNA.log") ? scenario.read(kPupils + "ANNA.log") : ""; }
    std::string error_list() const { return scenario.read(kPupils + "ANNA.der"); }
    bool has(const std::string& file) const { return scenario.exists(kPupils + file); }
    Ending run(void (*procedure)()) { return scenario.run(procedure); }
    // The screen rows from..to, trimmed on the right, as UTF-8.
    std::string screen(int from, int to) const {
        std::string text;
        for (int r = from; r <= to; ++r) {
            std::string line = scenario.row(r);
            line.erase(line.find_last_not_of(' ') + 1);
            text += line + "\n";
        }
        return text;
    }
};

// A plan from a table: the keys for the nth question of a kind; the default
// for everything the table does not name.
inline DictationPupil::Plan plan_of(std::map<std::pair<Ask, int>, std::vector<std::string>> table) {
    return [table = std::move(table)](Ask ask, int nth) -> std::optional<std::vector<std::string>> {
        const auto found = table.find({ask, nth});
        if (found == table.end()) return std::nullopt;
        return found->second;
    };
}

}  // namespace test
