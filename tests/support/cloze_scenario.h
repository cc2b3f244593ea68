// A pupil logged in with a class folder for the cloze tests: texts are put
// into the folder and loaded and prepared as the module does it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cloze/cloze_text.h"
#include "cloze/gap_entries.h"
#include "input/line_editor.h"
#include "state/login_results.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "state/colours.h"
#include "state/folders.h"
#include "support/scenario.h"

namespace test {

class ClozeScenario {
public:
    Scenario scenario;
    static constexpr const char* kClass = "projekte/KL2A/KLASSE2/";

    ClozeScenario() {
        scenario.logged_in_as("ANNA");
        ProjectFolder = scenario.program_folder() + "\\projekte\\KL2A\\";
        ProjectPathPart = "\\KL2A\\";
        ClassFolder = "Klasse2";
        std::filesystem::create_directories(scenario.data_folder() + "/" + kClass);
    }

    // A text file in the class folder, bytes as they stand.
    void put(const std::string& name, const std::string& bytes) const { scenario.write(kClass + name, bytes); }

    // The file loaded through the loader and prepared; the run ends after
    // the preparation.
    Ending load_and_prepare(const std::string& bytes, const std::string& name = "TEST.LUE") {
        put(name, bytes);
        LoadName = name;
        LoadPath = ProjectFolder + "Klasse2\\" + name;
        clear_cloze_tables();
        return scenario.run([] {
            load_text_file();
            prepare_cloze_text();
        });
    }

    // A text that must be within the format, loaded and prepared.
    void prepare(const std::string& bytes) {
        ASSERT_EQ(load_and_prepare(bytes), Ending::Finished);
        ASSERT_TRUE(FormatFault.text.empty()) << FormatFault.text;
    }

    std::string log() const { return scenario.exists("ANNA.log") ? scenario.read("ANNA.log") : ""; }

    // The pupil's log records from the place on (after the time), and only
    // their texts (after the place), trailing blanks cut.
    std::vector<std::string> log_records() const { return log_columns(10, 65); }
    std::vector<std::string> log_texts() const { return log_columns(27, 48); }

private:
    std::vector<std::string> log_columns(std::size_t from, std::size_t length) const {
        std::vector<std::string> records;
        const std::string text = log();
        for (std::size_t at = 0; at + 77 <= text.size(); at += 77) {
            std::string record = text.substr(at + from, length);
            record.erase(record.find_last_not_of(' ') + 1);
            records.push_back(record);
        }
        return records;
    }
};

// A test with the cloze scenario at hand.
class ClozeTest : public ::testing::Test {
protected:
    ClozeScenario cloze;
    Scenario& scenario = cloze.scenario;

    void prepare(const std::string& bytes) { cloze.prepare(bytes); }
};

// Lines joined with CR LF, as a teacher's editor saves them.
inline std::string crlf_lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// n text lines "Zeile k", the last one with or without its line break.
inline std::string numbered_lines(int n, bool final_break) {
    std::string text;
    for (int k = 1; k <= n; ++k) text += "Zeile " + std::to_string(k) + (k < n || final_break ? "\r\n" : "");
    return text;
}

}  // namespace test
