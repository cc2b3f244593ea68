#include <gtest/gtest.h>

#include "config/config.h"
#include "platform/platform.h"
#include "screen/colours.h"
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

}  // namespace
