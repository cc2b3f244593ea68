#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "arithmetic/explanations.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "screen/cells.h"
#include "state/colours.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "support/scenario.h"

namespace {

struct Task {
    void (*explain)(int, int);
    int a, b;
    const char* line;  // the task line as the drill writes it at row 5, column 9
};

const Task kTwelvePlusEleven{explain_plus_75, 12, 11, "12 + 11 =     "};
const Task kSeventyFourMinusSixtyThree{explain_minus_75, 74, 63, "74 - 63 =     "};

// The drill's screen when it hands a wrong answer to the explanation: task
// frame, task line and count line.
void draw_drill_screen(const Task& task) {
    set_color(NormalFg, NormalBg);
    clear_work_screen();
    draw_frame(3, 5, 7, 25);
    print_at(5, 34, " 0 Aufgaben gerechnet. 0 Fehler");
    print_at(5, 9, task.line);
}

// What the screen showed where an explanation stopped.
struct Moment {
    test::Ending ending;
    std::vector<std::string> cells;  // cells[r]: the 80 CP437 characters of row r
    double waited;
    bool drill_screen_as_before;  // rows 1 to 24, characters and colours

    // Rows as text without their trailing blanks, joined with "\n".
    std::string block(int from, int to) const {
        std::string text;
        for (int r = from; r <= to; ++r) {
            std::string row = cp437::to_utf8(cells[static_cast<std::size_t>(r)]);
            row.erase(row.find_last_not_of(' ') + 1);
            text += row + (r < to ? "\n" : "");
        }
        return text;
    }
    std::string hint() const { return block(25, 25); }

    std::vector<int> columns_with(int r, const std::string& glyph) const {
        const char c = test::cp(glyph)[0];
        std::vector<int> columns;
        for (int col = 1; col <= 80; ++col)
            if (cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(col - 1)] == c) columns.push_back(col);
        return columns;
    }
    std::string text(int r, int col, int length) const {
        return cp437::to_utf8(cells[static_cast<std::size_t>(r)].substr(static_cast<std::size_t>(col - 1),
                                                                          static_cast<std::size_t>(length)));
    }
};

// Runs the explanation with this many keys in the script. It waits for a key
// four times, so 0 to 3 keys stop it at the first to fourth wait, and 4 let
// it run to its end. The keys are ESC: the explanation does not look at them.
Moment after_keys(const Task& task, int keys) {
    test::Scenario scenario;
    draw_drill_screen(task);
    auto before = platform::video().memory;
    // The pupil's wrong answer; the explanation blanks it for the right one.
    print_at(5, 20, "99");
    for (int k = 0; k < keys; ++k) scenario.key("ESC");

    Moment moment;
    moment.ending = scenario.run([&] { task.explain(task.a, task.b); });
    moment.cells.resize(26);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) moment.cells[static_cast<std::size_t>(r)] += static_cast<char>(scenario.ch(r, c));
    moment.waited = scenario.backend().total_waited();
    const std::size_t rows_1_to_24 = 24 * 80 * 2;
    moment.drill_screen_as_before = std::memcmp(before.data(), platform::video().memory.data(), rows_1_to_24) == 0;
    return moment;
}

const char* const kDrillFrame12 =
    "    ┌───────────────────┐\n"
    "    │                   │\n"
    "    │   12 + 11 =       │         0 Aufgaben gerechnet. 0 Fehler\n"
    "    │                   │\n"
    "    └───────────────────┘";

const char* const kNumberLine =
    " 1   5   10   15   20   25   30   35   40   45   50   55   60   65   70   75\n"
    " ║   │    ║    │    ║    │    ║    │    ║    │    ║    │    ║    │    ║    │\n"
    " ║┴┴┴┴┴┴┴┴║┴┴┴┴┴┴┴┴┴║┴┴┴┴┴┴┴┴┴║┴┴┴┴┴┴┴┴┴║┴┴┴┴┴┴┴┴┴║┴┴┴┴┴┴┴┴┴║┴┴┴┴┴┴┴┴┴║┴┴┴┴┴";

constexpr double kUnit = 0.05, kLetter = 0.06, kOne = 0.1;

TEST(TensAndOnes75, TwelvePlusElevenStepByStep) {
    // First wait: the bar of 12 with its count, its end mark, the first part
    // equation and its sentence; the answer field blank, the frame intact.
    Moment m = after_keys(kTwelvePlusEleven, 0);
    ASSERT_EQ(m.ending, test::Ending::ScriptExhausted);
    EXPECT_EQ(m.block(3, 7), kDrillFrame12);
    EXPECT_EQ(m.block(9, 11), "        12 + 10 =                 Zunächst wird der volle Zehner addiert\n\n");
    EXPECT_EQ(m.block(16, 18), kNumberLine);
    EXPECT_EQ(m.block(19, 22),
              "            │\n"
              " ■■■■12■■■■■■\n"
              "\n");
    EXPECT_EQ(m.hint(), "   Beliebige Taste drücken");
    EXPECT_NEAR(m.waited, 12 * kUnit + 38 * kLetter, 1e-9);

    // Second wait: the tens bar of 10 units with its count, the mark at 22.
    m = after_keys(kTwelvePlusEleven, 1);
    EXPECT_EQ(m.block(9, 11), "        12 + 10 = 22              Zunächst wird der volle Zehner addiert\n\n");
    EXPECT_EQ(m.block(19, 22),
              "            │         │\n"
              " ■■■■12■■■■■■         │\n"
              "                      │\n"
              "             ■■■■10■■■■");
    EXPECT_EQ(m.hint(), "   Beliebige Taste drücken");
    EXPECT_NEAR(m.waited, 22 * kUnit + 38 * kLetter, 1e-9);

    // Third wait: the second part equation and its sentence.
    m = after_keys(kTwelvePlusEleven, 2);
    EXPECT_EQ(m.block(9, 11),
              "        12 + 10 = 22              Zunächst wird der volle Zehner addiert\n"
              "\n"
              "        22 +  1 =                 Dann werden die Einer addiert");
    EXPECT_EQ(m.block(19, 22),
              "            │         │\n"
              " ■■■■12■■■■■■         │\n"
              "                      │\n"
              "             ■■■■10■■■■");
    EXPECT_EQ(m.hint(), "   Beliebige Taste drücken");
    EXPECT_NEAR(m.waited, 22 * kUnit + (38 + 29) * kLetter, 1e-9);

    // Fourth wait: the one ones step at 23 and the end mark there.
    m = after_keys(kTwelvePlusEleven, 3);
    EXPECT_EQ(m.block(9, 11),
              "        12 + 10 = 22              Zunächst wird der volle Zehner addiert\n"
              "\n"
              "        22 +  1 = 23              Dann werden die Einer addiert");
    EXPECT_EQ(m.block(16, 18), kNumberLine);
    EXPECT_EQ(m.block(19, 22),
              "            │         ││\n"
              " ■■■■12■■■■■■         ││\n"
              "                      ││\n"
              "             ■■■■10■■■■1");
    EXPECT_EQ(m.hint(), "   Beliebige Taste drücken");
    EXPECT_NEAR(m.waited, 22 * kUnit + (38 + 29) * kLetter + 1 * kOne, 1e-9);

    // The last key ends it with nothing more to wait.
    m = after_keys(kTwelvePlusEleven, 4);
    EXPECT_EQ(m.ending, test::Ending::Finished);
    EXPECT_NEAR(m.waited, 22 * kUnit + (38 + 29) * kLetter + 1 * kOne, 1e-9);
}

TEST(TensAndOnes75, SeventyFourMinusSixtyThreeStepByStep) {
    // The bar of 74 fills the line up to column 75, its count at column 37.
    Moment m = after_keys(kSeventyFourMinusSixtyThree, 0);
    ASSERT_EQ(m.ending, test::Ending::ScriptExhausted);
    EXPECT_EQ(m.block(9, 11), "        74 - 60 =                 Zunächst wird der volle Zehner subtrahiert\n\n");
    EXPECT_EQ(m.block(16, 18), kNumberLine);
    EXPECT_EQ(m.block(19, 22),
              "                                                                          │\n"
              " ■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■74■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■\n"
              "\n");
    EXPECT_EQ(m.hint(), "   Beliebige Taste drücken");
    EXPECT_NEAR(m.waited, 74 * kUnit + 42 * kLetter, 1e-9);

    // The tens bar runs leftwards under the values 74 down to 15, its count
    // at column 45; the mark at 14 leaves row 20 to the bar of 74.
    m = after_keys(kSeventyFourMinusSixtyThree, 1);
    EXPECT_EQ(m.block(9, 11), "        74 - 60 = 14              Zunächst wird der volle Zehner subtrahiert\n\n");
    EXPECT_EQ(m.block(19, 22),
              "              │                                                           │\n"
              " ■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■74■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■\n"
              "              │\n"
              "               ■■■■■■■■■■■■■■■■■■■■■■■■■■■■■60■■■■■■■■■■■■■■■■■■■■■■■■■■■■■");
    EXPECT_EQ(m.hint(), "   Beliebige Taste drücken");
    EXPECT_NEAR(m.waited, 134 * kUnit + 42 * kLetter, 1e-9);

    m = after_keys(kSeventyFourMinusSixtyThree, 2);
    EXPECT_EQ(m.block(11, 11), "        14 -  3 =                 Dann werden die Einer subtrahiert");
    EXPECT_EQ(m.hint(), "   Beliebige Taste drücken");
    EXPECT_NEAR(m.waited, 134 * kUnit + (42 + 33) * kLetter, 1e-9);

    // The ones 1, 2, 3 under 14, 13, 12; the result 11 marked at column 12.
    m = after_keys(kSeventyFourMinusSixtyThree, 3);
    EXPECT_EQ(m.block(9, 11),
              "        74 - 60 = 14              Zunächst wird der volle Zehner subtrahiert\n"
              "\n"
              "        14 -  3 = 11              Dann werden die Einer subtrahiert");
    EXPECT_EQ(m.block(16, 18), kNumberLine);
    EXPECT_EQ(m.block(19, 22),
              "           │  │                                                           │\n"
              " ■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■74■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■\n"
              "           │  │\n"
              "            321■■■■■■■■■■■■■■■■■■■■■■■■■■■■■60■■■■■■■■■■■■■■■■■■■■■■■■■■■■■");
    EXPECT_EQ(m.hint(), "   Beliebige Taste drücken");
    EXPECT_NEAR(m.waited, 134 * kUnit + (42 + 33) * kLetter + 3 * kOne, 1e-9);

    m = after_keys(kSeventyFourMinusSixtyThree, 4);
    EXPECT_EQ(m.ending, test::Ending::Finished);
    EXPECT_NEAR(m.waited, 134 * kUnit + (42 + 33) * kLetter + 3 * kOne, 1e-9);
}

// The tasks at the ends of the drills' ranges, and first numbers whose half
// rounds to the even neighbour, at the last wait.
struct EdgeCase {
    Task task;
    int first_count_column;  // where the count of the bar of a stands
    int tens_from, tens_to;  // the columns of the tens bar
    int tens_count_column;
    std::vector<int> marks_on_19;  // end of a, after the tens, the result
    int ones_column;               // the leftmost ones step
    const char* ones;
};

const std::vector<EdgeCase> kEdgeCases = {
    {kTwelvePlusEleven, 6, 14, 23, 18, {13, 23, 24}, 24, "1"},
    {{explain_plus_75, 56, 18, "56 + 18 =     "}, 28, 58, 67, 62, {57, 67, 75}, 68, "12345678"},
    {{explain_plus_75, 45, 29, "45 + 29 =     "}, 22, 47, 66, 56, {46, 66, 75}, 67, "123456789"},
    {{explain_plus_75, 12, 62, "12 + 62 =     "}, 6, 14, 73, 43, {13, 73, 75}, 74, "12"},
    {{explain_minus_75, 30, 19, "30 - 19 =     "}, 15, 22, 31, 26, {12, 21, 31}, 13, "987654321"},
    {{explain_minus_75, 47, 28, "47 - 28 =     "}, 24, 29, 48, 38, {20, 28, 48}, 21, "87654321"},
    {kSeventyFourMinusSixtyThree, 37, 16, 75, 45, {12, 15, 75}, 13, "321"},
};

TEST(TensAndOnes75, BarsCountsAndMarksAtTheEdges) {
    for (const EdgeCase& c : kEdgeCases) {
        const Task& t = c.task;
        SCOPED_TRACE(t.line);
        const bool adding = t.explain == explain_plus_75;
        const Moment m = after_keys(t, 3);

        EXPECT_EQ(m.text(20, c.first_count_column, 2), std::to_string(t.a));
        EXPECT_EQ(m.columns_with(20, "■").front(), 2);
        EXPECT_EQ(m.columns_with(20, "■").back(), t.a + 1);

        const std::vector<int> tens = m.columns_with(22, "■");
        EXPECT_EQ(tens.front(), c.tens_from);
        EXPECT_EQ(tens.back(), c.tens_to);
        EXPECT_EQ(tens.size(), static_cast<std::size_t>(c.tens_to - c.tens_from + 1 - 2));
        EXPECT_EQ(m.text(22, c.tens_count_column, 2), std::to_string(t.b / 10 * 10));

        EXPECT_EQ(m.columns_with(19, "│"), c.marks_on_19);
        // Row 20 carries the marks only when adding; taking away keeps the
        // bar of a there.
        const std::vector<int> later_marks(c.marks_on_19.begin() + (adding ? 1 : 0),
                                           c.marks_on_19.end() - (adding ? 0 : 1));
        EXPECT_EQ(m.columns_with(21, "│"), later_marks);
        for (int col : later_marks) EXPECT_EQ(m.text(20, col, 1), adding ? "│" : "■") << "column " << col;

        // The ones go on from the tens bar without a gap, and nothing else
        // stands on the row.
        const int ones_length = static_cast<int>(std::strlen(c.ones));
        EXPECT_EQ(m.text(22, c.ones_column, ones_length), c.ones);
        const int from = adding ? c.tens_from : c.ones_column;
        const int to = adding ? c.ones_column + ones_length - 1 : c.tens_to;
        EXPECT_EQ(to - from + 1, t.b);
        EXPECT_EQ(m.block(22, 22).size(), m.text(22, 1, to).size()) << "nothing right of column " << to;
        EXPECT_EQ(m.text(22, 1, from - 1), std::string(static_cast<std::size_t>(from - 1), ' '));
    }
}

TEST(TensAndOnes75, LeavesTheDrillScreenAsItWasWithTheAnswerBlank) {
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.task.line);
        const Moment m = after_keys(c.task, 4);
        ASSERT_EQ(m.ending, test::Ending::Finished);
        // Rows 1 to 24 as the drill drew them, the first two places of the
        // answer field blank again, colours included.
        EXPECT_TRUE(m.drill_screen_as_before);
        EXPECT_EQ(m.text(5, 20, 3), "   ");
        EXPECT_EQ(m.block(8, 24), std::string(16, '\n'));
        EXPECT_EQ(m.hint(), "");
    }
}

}  // namespace
