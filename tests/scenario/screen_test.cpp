/*
 * Calls the drawing routines directly, with no key script, and checks the characters and colour
 * attributes they leave in video memory. Rows and columns count from 1. The current colours are
 * shared state, so a test that depends on them sets them first.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "screen/cells.h"
#include "state/colours.h"
#include "screen/work_screen.h"
#include "support/scenario.h"

namespace {

class Screen : public ::testing::Test {
protected:
    test::Scenario scenario;
};

TEST_F(Screen, HintLineIsIndentedPaddedAndCut) {
    // The cases share row 25, so each one must also overwrite what the case before it left. Of the
    // 80 x only 77 fit behind the indent of 3.
    struct Case { std::string text, row; };
    const std::string eighty(80, 'x');
    for (const Case& c : std::vector<Case>{
             {"", std::string(80, ' ')},
             {" ", std::string(80, ' ')},
             {"ESC aktiviert Menü", "   ESC aktiviert Menü" + std::string(59, ' ')},
             {eighty, "   " + std::string(77, 'x')}}) {
        show_hint_line(test::cp(c.text));
        EXPECT_EQ(scenario.row(25), c.row) << "hint [" << c.text << "]";
    }
    EXPECT_EQ(scenario.attr(25, 1), 16 * 1 + 15);  // bar colours
}

TEST_F(Screen, ColourHistoryKeepsOneLevel) {
    set_color(4, 3);
    set_color(1, 15);
    // The first restore brings back 4 on 3; the second finds nothing older and must not swap back
    // to 1 on 15.
    restore_color();
    restore_color();
    EXPECT_EQ(current_fg(), 4);
    EXPECT_EQ(current_bg(), 3);
}

TEST_F(Screen, AttributesUseOnlyThreeBackgroundBits) {
    // Background 15 keeps its low three bits, 7, which gives 7 * 16 + 1 = 113.
    EXPECT_EQ(text_attribute(1, 15), 113);  // blue on light grey
    EXPECT_EQ(text_attribute(15, 1), 31);
    set_color(NormalFg, NormalBg);
    // The c would fall in column 81; it is dropped and must not wrap to row 6.
    print_at(5, 79, "abc");  // cut at the right edge
    EXPECT_EQ(scenario.ch(5, 79), 'a');
    EXPECT_EQ(scenario.ch(5, 80), 'b');
    EXPECT_EQ(scenario.attr(5, 80), 113);
    EXPECT_EQ(scenario.ch(6, 1), ' ');
    EXPECT_FALSE(platform::video().cursor_visible);
}

TEST_F(Screen, ClearWorkScreenAndInitScreenUseNormalColours) {
    // Colours unlike the normal ones, so that the 113 below can only come from the clearing
    // itself.
    set_color(7, 0);
    print_at(10, 10, "Rest");
    clear_work_screen();
    for (int r : {2, 12, 24})
        for (int c : {1, 40, 80}) {
            EXPECT_EQ(scenario.ch(r, c), ' ') << r << "," << c;
            EXPECT_EQ(scenario.attr(r, c), 113) << r << "," << c;
        }
    EXPECT_EQ(scenario.attr(1, 80), 31) << "the menu bar in the bar colours";
    EXPECT_EQ(scenario.attr(25, 80), 31) << "its hint in the bar colours";
    set_color(7, 0);
    init_screen();
    EXPECT_EQ(scenario.attr(24, 80), 113);
    EXPECT_EQ(current_fg(), NormalFg) << "the normal colours stay current";
}

}  // namespace
