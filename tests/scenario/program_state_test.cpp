// process: every folder that keeps state between calls resets all of it,
// so that one pupil's session leaves nothing for the next, and the tests
// pass in any order.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cloze/cloze_passes.h"
#include "cloze/gap_entries.h"
#include "cloze/text_window.h"
#include "input/line_editor.h"
#include "screen/windows.h"
#include "support/cloze_scenario.h"
#include "support/scenario.h"

namespace {

// What a probe saw: the whole screen.
using Probe = std::function<std::string()>;
// An activity that leaves its state behind, as a pupil leaves it.
using Activity = std::function<void()>;

// An empty field blinks with a blank; a gap entry left from a cloze text
// would show there.
std::string blinking_field() {
    test::Scenario s;
    s.wait(0.25);
    s.run([] { edit_line(10, 5, 4); });
    return s.rows(1, 25);
}

// A pupil's login and the menu opened with ESC: the bar, the pull-down
// remembered, the status line with the error count.
std::string login_and_menu_on_sample_data() {
    test::Scenario s;
    std::filesystem::copy(TIMBO_SAMPLE_DATA, s.data_folder(), std::filesystem::copy_options::recursive);
    s.key("Enter").key("Enter").key("B").key("Enter").key("x").key("ESC").key("Down");  // logo, KL2A, BEN, greeting, menu
    s.run_program();
    return s.rows(1, 25);
}

void cloze_gap_in_correction() {
    test::ClozeScenario cloze;
    cloze.prepare(test::crlf_lines({"Der @01 bellt, die @02 miaut.", "@01|Katze|@Hund|Maus|", "@02|@Katze|Hund|"}));
    cloze.scenario.key("Right").key("Enter");
    cloze.scenario.run([] {
        PassMode = 2;
        FirstShownLine = 1;
        show_text_window();
        CurrentGap = 2;
        work_on_gap();
    });
}

void pupil_logged_in_on_sample_data() {
    test::Scenario s;
    std::filesystem::copy(TIMBO_SAMPLE_DATA, s.data_folder(), std::filesystem::copy_options::recursive);
    s.key("Enter").key("Enter").key("L").key("Enter").key("x");  // logo, KL2A, LINA, greeting
    s.key("ESC").key("Right").key("Right").key("Down");  // another pull-down chosen
    s.run_program();
}

void window_and_typed_field() {
    test::Scenario s;
    s.type("Haus").key("Enter");
    s.run([] {
        open_window(5, 6, 10, 40);
        edit_line(7, 12, 20);
    });
}

TEST(ProgramState, EveryProbeSeesWhatAFreshProgramSees) {
    const std::vector<std::pair<std::string, Probe>> probes = {
        {"the blinking field", blinking_field},
        {"a login and the menu", login_and_menu_on_sample_data},
    };
    const std::vector<std::pair<std::string, Activity>> activities = {
        {"a cloze gap in the correction pass", cloze_gap_in_correction},
        {"a pupil logged in", pupil_logged_in_on_sample_data},
        {"a window and a typed field", window_and_typed_field},
    };
    for (const auto& [probe_name, probe] : probes) {
        const std::string fresh = probe();
        for (const auto& [activity_name, activity] : activities) {
            activity();
                    EXPECT_EQ(probe(), fresh) << probe_name << " after " << activity_name;
        }
    }
}

}  // namespace
