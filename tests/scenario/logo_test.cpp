/*
 * Checks the two opening pictures cell by cell: the boxed logo, which stays on the screen, and the
 * title window, which puts back what was under it. The logo is compared once with a drawn block
 * and once with the rules behind its letters and shadows, so a slip in the drawing cannot hide.
 * The tests also settle what happens to the key that ends each picture: the logo leaves it in
 * LastKey, the title window uses it up.
 */
#include <gtest/gtest.h>

#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "state/pupil_paths.h"
#include "screen/cells.h"
#include "state/colours.h"
#include "shell/logo.h"
#include "screen/work_screen.h"
#include "support/scenario.h"

namespace {

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Every cell an 'x' first, so that the block shows which cells the logo
// writes: columns 10..80 of the box lines, column 10 of the blank line.
const std::string kLogoRows =
    "xxxxxxxxx   ╔═══════════════════════════════════════════════════════════╗       \n"
    "xxxxxxxxx   ║                                                           ║       \n"
    "xxxxxxxxx   ║   ▓▓▓▓▓▓▓  ▓▓▓▓▓▓  ▓▓   ▓▓  ▓▓▓▓▓▓    ▓▓▓▓▓               ║       \n"
    "xxxxxxxxx   ║    ░▓▓░░░░  ░▓▓░░░ ▓▓▓ ▓▓▓░ ▓▓░░░▓▓  ▓▓░░░▓▓              ║       \n"
    "xxxxxxxxx   ║     ▓▓░      ▓▓░   ▓▓▓▓▓▓▓░ ▓▓░  ▓▓░ ▓▓░  ▓▓░             ║       \n"
    "xxxxxxxxx   ║     ▓▓░      ▓▓░   ▓▓░▓░▓▓░ ▓▓▓▓▓▓░░ ▓▓░  ▓▓░             ║       \n"
    "xxxxxxxxx   ║     ▓▓░      ▓▓░   ▓▓░ ░▓▓░ ▓▓░░░▓▓  ▓▓░  ▓▓░             ║       \n"
    "xxxxxxxxx   ║     ▓▓░      ▓▓░   ▓▓░  ▓▓░ ▓▓░  ▓▓░ ▓▓░  ▓▓░             ║       \n"
    "xxxxxxxxx   ║     ▓▓░      ▓▓░   ▓▓░  ▓▓░ ▓▓░  ▓▓░ ▓▓░  ▓▓░             ║       \n"
    "xxxxxxxxx   ║     ▓▓░    ▓▓▓▓▓▓  ▓▓░  ▓▓░ ▓▓▓▓▓▓░░  ▓▓▓▓▓░░   Version   ║       \n"
    "xxxxxxxxx   ║      ░░     ░░░░░░  ░░   ░░  ░░░░░░    ░░░░░      0.9     ║       \n"
    "xxxxxxxxx   ║                                                           ║       \n"
    "xxxxxxxxx   ╚═══════════════════════════════════════════════════════════╝       \n"
    "xxxxxxxxx xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n"
    "xxxxxxxxx   Das Programm für computerunterstütztes Lernen an Grundschulenxxxxxxx";

// The code page numbers of the two characters that form the banner, dark for the letters and light
// for their shadows, since ch() gives raw cell values and not UTF-8.
constexpr unsigned char kBlock = 178, kShade = 176;

class Logo : public ::testing::Test {
protected:
    test::Scenario scenario;

    void fill_with_x() {
        // A cell the logo leaves alone keeps its x, while one it overwrites with a blank shows as
        // a blank. On a cleared screen the two would look the same.
        for (int r = 1; r <= 25; ++r) print_at(r, 1, std::string(80, 'x'));
    }
};

TEST_F(Logo, ScreenShowsTheBoxedBannerAndTheHint) {
    fill_with_x();
    // The colours are set before the call because the logo has none of its own and draws in those
    // current at the time.
    set_color(14, 1);
    scenario.run([] { show_logo_screen(); });
    EXPECT_EQ(scenario.rows(5, 19), kLogoRows);
    // Both blocks have four rows and were filled with x alike, so they stay equal as long as the
    // logo writes to neither.
    EXPECT_EQ(scenario.rows(1, 4), scenario.rows(20, 23)) << "nothing written above or below";
    EXPECT_EQ(scenario.row(25), "   Beliebige Taste drücken" + blanks(54));
    EXPECT_EQ(scenario.attr(9, 20), text_attribute(14, 1)) << "in the colours current before";
    EXPECT_EQ(scenario.attr(19, 40), text_attribute(14, 1));
    EXPECT_FALSE(platform::video().cursor_visible);
}

// The rules of the banner, checked over every cell of the box's interior
// (rows 7..15, columns 14..72), independently of the block above.
TEST_F(Logo, BannerFollowsItsRules) {
    scenario.run([] { show_logo_screen(); });
    // Rows 6 and 16 are the blank lines just inside the frame. Checking them too catches a letter
    // or shadow that slipped out of its lines.
    for (int r = 6; r <= 16; ++r)
        for (int c = 14; c <= 72; ++c) {
            const bool block = scenario.ch(r, c) == kBlock;
            // A shadow falls one row down and one column right of a block, unless a block stands
            // there itself. The bar of the T covers columns 17 to 23 in row 7, so row 8 has shade
            // in 18 and in 21 to 24, while 19 and 20 belong to the stem.
            const bool shade_expected = !block && scenario.ch(r - 1, c - 1) == kBlock;
            EXPECT_EQ(scenario.ch(r, c) == kShade, shade_expected) << "row " << r << ", column " << c;
            if (block) {
                EXPECT_TRUE(r >= 7 && r <= 14) << "letters in lines 3..10 only: row " << r;
            }
        }

    // Columns holding a block form the letters: 7 wide (I: 6), 2 apart,
    // the first in interior column 4 (screen column 17).
    std::vector<std::pair<int, int>> letters;
    for (int c = 14; c <= 72; ++c) {
        bool used = false;
        for (int r = 7; r <= 14; ++r) used = used || scenario.ch(r, c) == kBlock;
        if (!used) continue;
        // A used column next to the last run extends it; after a gap a new run begins. Columns 17
        // to 23 thus merge into one pair, 24 and 25 are empty, and 26 opens the second letter.
        if (!letters.empty() && letters.back().second == c - 1) letters.back().second = c;
        else letters.emplace_back(c, c);
    }
    EXPECT_EQ(letters, (std::vector<std::pair<int, int>>{{17, 23}, {26, 31}, {34, 40}, {43, 49}, {52, 58}}));
    // The left frame line is in column 13, so adding an interior column to 13 gives the screen
    // column: 13 + 50 is 63.
    EXPECT_EQ(scenario.text(14, 13 + 50, 7), "Version");
    EXPECT_EQ(scenario.text(15, 13 + 52, 3), "0.9");
}

TEST_F(Logo, AnyKeyEndsItAndStaysInLastKey) {
    struct Case { std::string key, last_key; };
    for (const Case& c : std::vector<Case>{{"ESC", "\x1B"}, {"Enter", "\r"}, {"a", "a"}, {"F1", "F1"}}) {
        // One scenario serves all four cases, as each run uses up its single key before the next
        // is added.
        scenario.key(c.key);
        ASSERT_EQ(scenario.run([] { show_logo_screen(); }), test::Ending::Finished) << c.key;
        EXPECT_EQ(LastKey, c.last_key) << c.key;
    }
}

TEST_F(Logo, ClockRunsAndF2ShowsTheLogWhileTheLogoWaits) {
    platform::allow_root(scenario.program_folder());
    // F2 opens the log only while a pupil is logged in, so a name is needed here. The log file
    // itself may be missing; the viewer then shows an empty window.
    PupilName = "ANNA";
    LogFilePath = scenario.program_folder() + "\\ANNA.log";
    fill_with_x();
    // The script has one key after F2, and it does two jobs: it closes the log and then ends the
    // logo, so no further key is needed.
    scenario.wait(2).key("F2").key("ESC");
    ASSERT_EQ(scenario.run([] { show_logo_screen(); }), test::Ending::Finished);
    EXPECT_EQ(scenario.text(1, 64, 10), "│10:15:01│");
    EXPECT_EQ(LastKey, "\x1B") << "the key that closed the log ends the logo";
    EXPECT_EQ(scenario.rows(5, 19), kLogoRows) << "the logo is back under the log";
    EXPECT_FALSE(scenario.exists("ANNA.log")) << "the log viewer only reads";
}

TEST_F(Logo, TitleWindowShowsItsLines) {
    set_color(NormalFg, NormalBg);
    clear_screen();
    ASSERT_EQ(scenario.run([] { show_title_window(); }), test::Ending::ScriptExhausted);
    std::vector<std::string> window;
    for (int r = 7; r <= 17; ++r) window.push_back(scenario.text(r, 16, 48));
    const auto rule = [](int n) { std::string s; for (int i = 0; i < n; ++i) s += "─"; return s; };
    const std::string inner = "│" + blanks(46) + "│";
    // The inside is 46 columns wide. The 27 characters of the second line leave 19, split 9 and 10
    // with the odd one on the right, whereas the 13 of the date leave 33, split 17 and 16 with the
    // odd one on the left.
    EXPECT_EQ(window, (std::vector<std::string>{
                          "┌" + rule(46) + "┐",
                          inner,
                          "│" + blanks(18) + "TIMBO v0.9" + blanks(18) + "│",
                          "│" + blanks(9) + "Das Grundschul-Lernprogramm" + blanks(10) + "│",
                          inner, inner, inner, inner, inner, inner,
                          "└" + rule(17) + " Januar 2000 " + rule(16) + "┘",
                      }));
    EXPECT_EQ(scenario.text(9, 35, 10), "TIMBO v0.9");
    EXPECT_EQ(scenario.text(10, 26, 27), "Das Grundschul-Lernprogramm");
    EXPECT_EQ(scenario.text(17, 34, 13), " Januar 2000 ");
}

TEST_F(Logo, TitleWindowRestoresTheScreenUnderIt) {
    set_color(NormalFg, NormalBg);
    clear_screen();
    print_at(9, 20, "darunter bleibt alles");
    // The window shows its own hint, and the comparison below includes that row, so the line gets
    // a known state before the copy of the screen is taken.
    show_hint_line(" ");
    const auto before = platform::video().memory;
    scenario.key("q");
    ASSERT_EQ(scenario.run([] { show_title_window(); }), test::Ending::Finished);
    EXPECT_EQ(platform::video().memory, before);
    // The image files hold saved screen contents; none may remain once the window has been closed.
    EXPECT_TRUE(scenario.image_files().empty());
    EXPECT_EQ(LastKey, "");
}

}  // namespace
