#include <gtest/gtest.h>

#include "config/config.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "pupils/log_viewer.h"
#include "state/pupil_paths.h"
#include "screen/cells.h"
#include "state/colours.h"
#include "screen/windows.h"
#include "support/scenario.h"

namespace {

std::string blanks(std::size_t n) { return std::string(n, ' '); }

std::string rule(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "─";
    return s;
}

// Record n of a log: 75 characters that fill the whole width (so that a
// cut or a shifted column shows), then CR LF.
std::string record_text(int n) {
    std::string text = "Zeile " + std::to_string(100 + n).substr(1) + " ";
    while (text.size() < 74) text += static_cast<char>('a' + text.size() % 26);
    return text + "|";
}

std::string log_of(int records) {
    std::string log;
    for (int n = 1; n <= records; ++n) log += record_text(n) + "\r\n";
    return log;
}

// The viewer's window: rows 2..24, columns 2..79; window line k is row
// 2 + k, its text from column 4.
class LogViewer : public ::testing::Test {
protected:
    test::Scenario scenario;

    void SetUp() override {
        platform::allow_root(scenario.program_folder());
        PupilName = "ANNA";
        LogFilePath = scenario.program_folder() + "\\ANNA.log";
        set_color(NormalFg, NormalBg);
        clear_screen();
    }

    // The cells between the frame lines of window line k.
    std::string window_line(int k) const { return scenario.text(2 + k, 3, 76); }
};

TEST_F(LogViewer, ShowsTheLastTwentyRecords) {
    struct Case { int records; int first_shown; int shown; bool shared; };
    for (const Case& c : std::vector<Case>{{3, 1, 3, false}, {20, 1, 20, false}, {25, 6, 20, false}, {25, 6, 20, true}}) {
        NetworkFolder = c.shared ? scenario.program_folder() + "\\" : "";
        clear_screen();
        scenario.write("ANNA.log", log_of(c.records));
        ASSERT_EQ(scenario.run([] { show_log(); }), test::Ending::ScriptExhausted);
        for (int k = 1; k <= 21; ++k) {
            const std::string expected = k <= c.shown ? " " + record_text(c.first_shown + k - 1) : blanks(76);
            EXPECT_EQ(window_line(k), expected) << c.records << " records, window line " << k;
        }
        EXPECT_EQ(scenario.read("ANNA.log"), log_of(c.records)) << "the viewer only reads";
    }
}

TEST_F(LogViewer, TitleOnTheFrameAndNoShadow) {
    scenario.write("ANNA.log", log_of(3));
    ASSERT_EQ(scenario.run([] { show_log(); }), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.row(2), " ┌" + rule(28) + "< Logfile von ANNA >" + rule(28) + "┐ ");
    EXPECT_EQ(scenario.row(24), " └" + rule(76) + "┘ ");
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(scenario.attr(r, 80), text_attribute(NormalFg, NormalBg)) << "no shadow right of the window, row " << r;
    EXPECT_EQ(scenario.text(25, 1, 26), "   Beliebige Taste drücken");
    EXPECT_EQ(WindowShadow, 1) << "the next window has its shadow again";
}

// A file that is not made of whole records is still cut into 77-byte
// slices, counted back 1540 bytes from its end.
TEST_F(LogViewer, OddLengthIsShownInSlicesFromTheSameStart) {
    const std::string log = log_of(25) + "0123456789";
    scenario.write("ANNA.log", log);
    ASSERT_EQ(scenario.run([] { show_log(); }), test::Ending::ScriptExhausted);
    constexpr std::size_t kStart = 25 * 77 + 10 - 1540;
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(scenario.text(2 + k, 4, 75), cp437::to_utf8(log.substr(kStart + 77 * static_cast<std::size_t>(k - 1), 75)))
            << "window line " << k;
    EXPECT_EQ(window_line(21), blanks(76));

    // Shorter than 20 records: from the start, and a tail shorter than a
    // record is not shown.
    scenario.write("ANNA.log", log_of(3) + "Rest");
    clear_screen();
    ASSERT_EQ(scenario.run([] { show_log(); }), test::Ending::ScriptExhausted);
    EXPECT_EQ(window_line(3), " " + record_text(3));
    EXPECT_EQ(window_line(4), blanks(76));
}

TEST_F(LogViewer, MissingLogGivesAnEmptyWindow) {
    ASSERT_EQ(scenario.run([] { show_log(); }), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.row(2), " ┌" + rule(28) + "< Logfile von ANNA >" + rule(28) + "┐ ");
    for (int k = 1; k <= 21; ++k) EXPECT_EQ(window_line(k), blanks(76)) << "window line " << k;
    EXPECT_FALSE(scenario.exists("ANNA.log")) << "reading creates nothing";
}

TEST_F(LogViewer, ClockRunsWhileTheLogIsShown) {
    scenario.key("F2").wait(2);
    ASSERT_EQ(scenario.run([] { read_key(); }), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(1, 64, 10), "│10:15:01│");
    EXPECT_EQ(scenario.text(2, 31, 20), "< Logfile von ANNA >");
}

// F2 in read_key opens the viewer; the key that closes it is what the
// caller of read_key gets, as the keyboard gave it, F2 being used up.
TEST_F(LogViewer, ClosingKeyGoesToTheCaller) {
    struct Case { std::string closing_key, last_key; };
    for (const Case& c : std::vector<Case>{{"F2", ""}, {"J", "J"}, {"ESC", "\x1B"}, {"Down", std::string("\0P", 2)}}) {
        scenario.write("ANNA.log", log_of(3));
        const auto before = platform::video().memory;
        scenario.key("F2").key(c.closing_key);
        ASSERT_EQ(scenario.run([] { read_key(); }), test::Ending::Finished) << c.closing_key << " opens nothing more";
        EXPECT_EQ(LastKey, c.last_key) << c.closing_key;
        EXPECT_EQ(platform::video().memory, before) << c.closing_key;
        EXPECT_TRUE(scenario.image_files().empty()) << c.closing_key;
        EXPECT_EQ(current_fg(), NormalFg);
        EXPECT_EQ(current_bg(), NormalBg);
    }
}

TEST_F(LogViewer, NothingWhileNobodyIsLoggedIn) {
    PupilName.clear();
    const auto before = platform::video().memory;
    scenario.key("F2");
    ASSERT_EQ(scenario.run([] { read_key(); }), test::Ending::Finished);
    EXPECT_EQ(LastKey, "F2");
    EXPECT_EQ(platform::video().memory, before);
    EXPECT_FALSE(scenario.exists("ANNA.log"));
    EXPECT_TRUE(scenario.image_files().empty());
}

}  // namespace
