/*
 * Checks the table that turns a menu code into a program action, and what dispatch_menu_code does
 * with the globals around it. The first test compares the table entry by entry without running
 * anything. The other two put a code into MenuCode, dispatch it inside a scripted scenario, and
 * look at ClassFolder or at the screen once it returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "arithmetic/plus_minus_drill.h"
#include "arithmetic/times_table_drill.h"
#include "cloze/cloze_module.h"
#include "dictation/dictation_module.h"
#include "menu/menu_run.h"
#include "shell/login_period.h"
#include "state/login_results.h"
#include "pupils/project_service.h"
#include "pupils/service_mode.h"
#include "screen/cells.h"
#include "shell/logo.h"
#include "shell/dispatch.h"
#include "state/folders.h"
#include "shell/program.h"
#include "support/scenario.h"

namespace {

// What a code must lead to: a function, an arithmetic drill variant, or neither for codes that
// open nothing. An empty class_folder means the command names none of its own.
struct Expected {
    void (*action)();
    const DrillVariant* variant;
    std::string class_folder;
};

TEST(Dispatch, EveryMenuCodeReachesItsEntry) {
    // A code is two numbers of width two, so the blanks belong to the key: " 1 1" would not be
    // found as "11".
    const std::map<std::string, Expected> expected = {
        {" 1 1", {show_title_window, nullptr, ""}},
        {" 1 2", {nullptr, nullptr, ""}},
        {" 1 3", {nullptr, nullptr, ""}},
        {" 1 4", {restart_login, nullptr, ""}},
        {" 1 5", {toggle_service_mode, nullptr, ""}},
        {" 1 6", {quit_program, nullptr, ""}},
        {" 2 1", {run_dictation_module, nullptr, "Klasse2"}},
        {" 2 2", {run_dictation_module, nullptr, "Klasse3"}},
        {" 2 3", {run_dictation_module, nullptr, "Klasse4"}},
        {" 2 4", {run_error_list, nullptr, ""}},
        {" 2 5", {continue_dictation, nullptr, ""}},
        {" 3 1", {run_cloze_module, nullptr, "Klasse2"}},
        {" 3 2", {run_cloze_module, nullptr, "Klasse3"}},
        {" 3 3", {run_cloze_module, nullptr, "Klasse4"}},
        {" 4 1", {nullptr, &PlusTo20, ""}},
        {" 4 2", {nullptr, &MinusTo20, ""}},
        {" 4 3", {nullptr, &PlusTo75, ""}},
        {" 4 4", {nullptr, &MinusTo75, ""}},
        {" 4 5", {run_times_table_drill, nullptr, ""}},
        {" 5 1", {new_project, nullptr, ""}},
        {" 5 2", {new_pupil, nullptr, ""}},
        {" 5 3", {delete_project, nullptr, ""}},
        {" 5 4", {delete_pupil, nullptr, ""}},
    };
    // The equal size reports a command added to or dropped from the menu; the lookup in the loop
    // then reports one whose code has changed.
    ASSERT_EQ(menu_commands().size(), expected.size());
    for (const MenuCommand& command : menu_commands()) {
        SCOPED_TRACE(command.code);
        const auto found = expected.find(command.code);
        ASSERT_NE(found, expected.end());
        EXPECT_EQ(command.action, found->second.action);
        // Addresses are compared, so the command must point at this very variant, not at one with
        // equal contents.
        EXPECT_EQ(command.variant, found->second.variant);
        EXPECT_EQ(command.class_folder, found->second.class_folder);
    }
    EXPECT_EQ(PlusTo20.menu_item, "Plus  bis 20");
    EXPECT_EQ(MinusTo20.menu_item, "Minus bis 20");
    EXPECT_EQ(PlusTo75.menu_item, "Plus  bis 75");
    EXPECT_EQ(MinusTo75.menu_item, "Minus bis 75");
}

TEST(Dispatch, ClassFolderKeepsItsLastValue) {
    test::Scenario scenario;
    // ANNA with an empty error list, so that the drill ends after its
    // message; the chooser of the dictation is left with ESC, and the cloze module finds
    // empty class folders, each ended with ESC.
    scenario.as_data_folder().one_pupil();
    scenario.write("projekte/KL2A/KLASSE2/A.DIK", "#A\r\nEins.|\r\n");
    scenario.write("projekte/KL2A/KLASSE2/B.DIK", "#B\r\nZwei.|\r\n");
    for (const char* folder : {"KLASSE3", "KLASSE4"})
        std::filesystem::create_directories(scenario.data_folder() + "/projekte/KL2A/" + folder);
    ASSERT_EQ(scenario.run(start_login_period), test::Ending::Finished);
    // One key for each step that waits: ESC for the cloze module of class 3, x for the message of
    // the empty error list, ESC for the dictation chooser, ESC for the cloze module of class 4. "
    // 1 2" and "00" take none.
    scenario.key("ESC").key("x").key("ESC").key("ESC");
    // Steps without a folder of their own inherit the last one: the error list still sees Klasse3,
    // and " 1 2" still sees Klasse2. The order of the steps matters, as each expectation rests on
    // the step before.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {" 3 2", "Klasse3"}, {" 2 4", "Klasse3"}, {" 2 1", "Klasse2"},
        {" 1 2", "Klasse2"}, {" 3 3", "Klasse4"}, {"00", "Klasse4"},
    };
    // All steps share one run, so a command that waited for an extra key would use up the script
    // and end it with something other than Finished.
    ASSERT_EQ(scenario.run([&] {
        for (const auto& [code, folder] : steps) {
            MenuCode = code;
            dispatch_menu_code();
            EXPECT_EQ(ClassFolder, folder) << "after " << code;
        }
    }), test::Ending::Finished) << "every command returned";
}

TEST(Dispatch, NothingChosenOnlyClearsTheWorkArea) {
    for (const std::string code : {"00", " 1 2", " 1 3"}) {
        test::Scenario scenario;
        scenario.run([&] {
            // Leftover text in the work area; without it a blank row 10 would prove nothing.
            print_at(10, 10, "Rest");
            MenuCode = code;
            dispatch_menu_code();
        });
        EXPECT_EQ(scenario.row(10), std::string(80, ' ')) << code;
        EXPECT_EQ(scenario.text(1, 4, 8), "Programm") << "the plain menu bar is back";
        EXPECT_EQ(scenario.image_files().size(), 0u) << code << " opens no window";
    }
}

}  // namespace
