#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/config.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/private_folder.h"
#include "state/folders.h"
#include "state/colours.h"
#include "support/scenario.h"

namespace {

// The program from its start to idle: the logo's key, then the login of
// the one pupil, who is asked nothing.
test::Scenario& started(test::Scenario& s) {
    s.one_pupil();
    s.wait(1).key("Enter");
    return s;
}

TEST(ShellCommands, InfoShowsTheTitleWindowAndRestoresTheScreen) {
    test::Scenario scenario;
    started(scenario).key("ESC").key("P").key("I");
    ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(9, 35, 10), "TIMBO v0.9");
    EXPECT_EQ(scenario.text(10, 26, 27), "Das Grundschul-Lernprogramm");
    EXPECT_EQ(scenario.text(17, 34, 13), " Januar 2000 ");
    EXPECT_EQ(scenario.text(25, 1, 26), "   Beliebige Taste drücken");

    test::Scenario closed;
    started(closed).key("ESC").key("P").key("I").key("x");
    ASSERT_EQ(closed.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(closed.text(25, 1, 21), "   ESC aktiviert Menü");
    for (int r = 2; r <= 24; ++r) EXPECT_EQ(closed.row(r), std::string(80, ' ')) << "row " << r;
    EXPECT_EQ(closed.image_files(), std::vector<std::string>{"SCREEN01.IMG"});
}

TEST(ShellCommands, BeendenShowsTheTitleAndBringsBackTheStartScreen) {
    test::Scenario scenario;
    platform::video().memory[0] = 'C';  // what the shell left on the screen
    const auto at_start = platform::video().memory;
    started(scenario).key("ESC").key("P").key("B");
    ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(9, 35, 10), "TIMBO v0.9") << "the title window once more";

    test::Scenario ended;
    platform::video().memory = at_start;
    started(ended).key("ESC").key("P").key("B").key("x");
    ASSERT_EQ(ended.run_program(), test::Ending::Finished);
    EXPECT_EQ(platform::video().memory, at_start);
    EXPECT_TRUE(ended.image_files().empty());
}

TEST(ShellCommands, NeuanmeldenRunsTheStartUpAgain) {
    test::Scenario scenario;
    started(scenario);
    scenario.write("timbo.cfg", "a||b||c||d|grau|");  // changed while the program runs
    scenario.key("ESC").key("P").key("N").key("Enter");
    ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(ColourScheme, "grau") << "the configuration is read again";
    EXPECT_EQ(scenario.attr(12, 40), 7 * 16 + 0) << "and its colours take effect at once";
    const std::string log = scenario.read(std::string(test::Scenario::kPupilFolder) + "ANNA.log");
    ASSERT_EQ(log.size(), 2u * 77) << "one separator line per login";
    EXPECT_EQ(log.substr(0, 77), "12-22-2026  " + std::string(63, '=') + "\r\n");
    EXPECT_EQ(log.substr(77), log.substr(0, 77));
    EXPECT_EQ(scenario.text(25, 1, 21), "   ESC aktiviert Menü");
}

// Each login allows the start folder and the data folder it uses; a shared
// folder that an earlier login's configuration named is refused from then on.
TEST(ShellCommands, NeuanmeldenLeavesOnlyTheSharedFolderNowNamed) {
    test::Scenario scenario;
    scenario.one_pupil();
    platform::PrivateFolder first, second;
    for (const auto* shared : {&first, &second})
        std::filesystem::copy(scenario.data_folder(), shared->path(), std::filesystem::copy_options::recursive);
    const std::string first_folder = platform::program_path_of(first.path());
    const std::string second_folder = platform::program_path_of(second.path());
    const auto naming = [](const std::string& folder) { return "a||b||c||d||e||f|" + folder + "|"; };
    scenario.write("timbo.cfg", naming(first_folder));
    std::ofstream(first.path() + "/timbo.cfg", std::ios::binary) << naming(second_folder);

    started(scenario).key("ESC").key("P").key("N").key("Enter");
    ASSERT_EQ(scenario.run_program(), test::Ending::ScriptExhausted);
    EXPECT_EQ(DataFolder, second_folder) << "the second login reads the shared folder's configuration";
    EXPECT_NO_THROW(platform::resolve(second_folder + "\\timbo.cfg"));
    EXPECT_NO_THROW(platform::resolve(scenario.program_folder() + "\\timbo.cfg")) << "the start folder stays";
    try {
        platform::resolve(first_folder + "\\timbo.cfg");
        ADD_FAILURE() << "the first shared folder is still allowed";
    } catch (const platform::FileError& refused) {
        EXPECT_EQ(refused.number, platform::error::kAccessRefused);
    }
}

}  // namespace
