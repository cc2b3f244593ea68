/*
 * Pins down how lay_out_answer_bar places the answers of a gap in a bar of 78 cells, screen
 * columns 2 to 79. Two helpers fill the Alternatives table and a third cuts cells out by screen
 * column, so that expected texts can be given by position on the screen. The first test runs a
 * table of layouts and compares cells, highlight and the last answer shown whole; the second
 * spells out one overflowing bar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloze/answer_bar.h"

namespace {

Alternatives answers(const std::vector<std::string>& list) {
    Alternatives table;
    for (std::size_t k = 0; k < list.size(); ++k) table[k] = list[k];
    return table;
}

// Ten answers of the given length, each told apart by its last letter.
Alternatives ten_of_length(std::size_t length) {
    Alternatives table;
    // The length must be at least 1, as length - 1 is unsigned and would wrap at 0. Length 14 and
    // k = 4 give thirteen a and an E.
    for (std::size_t k = 0; k < 10; ++k) table[k] = std::string(length - 1, 'a') + static_cast<char>('A' + k);
    return table;
}

// Columns from..to of the bar (column 2 is the first cell).
std::string columns(const BarLayout& bar, int from, int to) {
    // Both ends count: 72 to 73 reads two cells from index 70.
    return bar.cells.substr(static_cast<std::size_t>(from - 2), static_cast<std::size_t>(to - from + 1));
}

TEST(AnswerBar, LayoutsOfTheBar) {
    const std::string kLeft(1, 27), kRight(1, 26);
    struct Case {
        std::string what;
        Alternatives list;
        bool drop_mark;
        int first, selected;
        std::vector<std::pair<int, std::string>> at;  // column and the text there
        int highlight_col, highlight_length, last_whole;
    };
    // The first answer starts at column 4 and a separator takes three columns, so answers of 14
    // begin at 4, 21, 38, 55 and 72, those of 15 at 4, 22, 40 and 58. Dots and separators are cut
    // short where they would reach column 79, which keeps the arrow. selected and last_whole index
    // the whole list, even when first is 1.
    const std::vector<Case> cases = {
        {"three alternatives, the first highlighted", answers({"Katze", "@Hund", "Maus"}), true, 0, 0,
         {{2, "  Katze | Hund | Maus "}, {23, std::string(57, ' ')}}, 4, 5, 2},
        {"the correction bar shows the answers as they stand", answers({"@Hund", "Maus"}), false, 0, 1,
         {{4, "@Hund | Maus "}}, 12, 4, 1},
        {"ten of 14: four whole, two letters of the fifth", ten_of_length(14), true, 0, 0,
         {{2, "  aaaaaaaaaaaaaA | aaaaaaaaaaaaaB | "}, {52, " | aaaaaaaaaaaaaD | aa...  " + kRight}}, 4, 14, 3},
        {"ten of 14 from the second on", ten_of_length(14), true, 1, 4,
         {{2, kLeft + " aaaaaaaaaaaaaB"}, {52, " | aaaaaaaaaaaaaE | aa...  " + kRight}}, 55, 14, 4},
        {"ten of 15: after the fourth only the dots", ten_of_length(15), true, 0, 3,
         {{55, " | aaaaaaaaaaaaaaD | ..." + kRight}}, 58, 15, 3},
        {"an answer that fills the bar leaves the frame whole", answers({std::string(70, 'x'), "y"}), true, 0, 0,
         {{73, "x | .." + kRight}}, 4, 70, 0},
        {"a whole answer that ends at column 76: the separator after it stops at column 78",
         answers({std::string(56, 'a'), std::string(14, 'b'), "c"}), true, 0, 1,
         {{60, " | " + std::string(14, 'b') + " |" + kRight}}, 63, 14, 1},
        {"no alternatives: an empty bar", answers({}), true, 0, 0, {{2, std::string(78, ' ')}}, 0, 0, -1},
        {"the empty slot ends the list", answers({"Ei", "", "Hund"}), true, 0, 0, {{2, "  Ei" + std::string(74, ' ')}}, 4,
         2, 0},
    };
    for (const Case& c : cases) {
        const BarLayout bar = lay_out_answer_bar(c.list, c.drop_mark, c.first, c.selected);
        // Fatal, because columns() relies on the full 78 cells.
        ASSERT_EQ(bar.cells.size(), 78u) << c.what;
        for (const auto& [col, text] : c.at)
            EXPECT_EQ(columns(bar, col, col + static_cast<int>(text.size()) - 1), text) << c.what << ", column " << col;
        EXPECT_EQ(bar.highlight_col, c.highlight_col) << c.what;
        EXPECT_EQ(bar.highlight_length, c.highlight_length) << c.what;
        EXPECT_EQ(bar.last_whole, c.last_whole) << c.what;
    }
}

TEST(AnswerBar, FourteenCharactersPutTheFifthAtColumns72And73) {
    const BarLayout bar = lay_out_answer_bar(ten_of_length(14), true, 0, 0);
    EXPECT_EQ(columns(bar, 72, 73), "aa");
    EXPECT_EQ(columns(bar, 74, 76), "...");
    EXPECT_EQ(bar.cells[79 - 2], 26) << "the arrow to the right at column 79";
    EXPECT_EQ(bar.cells[0], ' ') << "no arrow to the left before scrolling";
}

}  // namespace
