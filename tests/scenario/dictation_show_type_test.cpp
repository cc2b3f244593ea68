/*
 * Exercises the two halves of one dictation part: showing it in the reading box on row 23 with a
 * shrinking countdown bar, then taking the pupil's entry until it is right. show_part and
 * move_past_line_feeds work on the global CurrentPart, and the typing position passes from part to
 * part through TypingRow and TypingColumn. Scripted backends supply keys and simulated time, so
 * waits are summed exactly and the screen can be read at a chosen moment. The TypingOnePart tests
 * begin at a desk already brought to the second part and call type_part with planned entries.
 */
#include <gtest/gtest.h>

#include "dictation/dictation_state.h"
#include "dictation/show_part.h"
#include "dictation/type_part.h"
#include "state/typing_position.h"
#include "input/line_editor.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "screen/cells.h"
#include "screen/windows.h"
#include "support/dictation_fixture.h"

namespace {

using test::Ask;

TEST(ShowPart, ReadingTimeGrowsWithTheLengthWithinItsBounds) {
    struct Case {
        std::size_t length;
        double pause;
    };
    // 80: a part longer than the reading box, which shows its first 75
    // characters and leaves the frame whole.
    for (const Case c : {Case{0, 3}, Case{4, 3}, Case{5, 3}, Case{7, 4}, Case{9, 4}, Case{11, 6}, Case{30, 15}, Case{60, 23},
                         Case{80, 23}}) {
        test::Scenario s;
        s.wait(100);  // no key: the countdown runs its whole length
        draw_frame(22, 1, 24, 78);
        CurrentPart = std::string(c.length, 'a');
        ASSERT_EQ(s.run(show_part), test::Ending::Finished);
        // Each letter costs 0.2 seconds and the countdown follows: 30 characters take 6 + 15 = 21
        // seconds. The empty part still gets its 3 seconds, and the 80-character one gets the same
        // 23 as that of 60, although its letters take 16 seconds instead of 12.
        EXPECT_DOUBLE_EQ(s.backend().total_waited(), 0.2 * static_cast<double>(c.length) + c.pause) << c.length << " characters";
        EXPECT_EQ(s.text(23, 1, 80), "│" + std::string(76, ' ') + "│  ") << "the part is taken away, the frame stays";
    }
}

TEST(ShowPart, LetterByLetterInTheReadingBox) {
    test::Scenario s;
    // In code page 437 the ä is one byte, so this part has nine characters and nine letter waits;
    // as UTF-8 it would have ten bytes.
    CurrentPart = test::cp("Er läuft.");
    std::vector<std::string> seen;
    // Copies row 23 before each wait of exactly 0.2 seconds, the wait that follows a letter.
    // Countdown waits have another length and leave no entry, so the vector holds one picture per
    // letter with its trailing blanks cut off.
    struct Watch : platform::HeadlessBackend {
        std::vector<std::string>* seen;
        void wait(double seconds) override {
            if (seconds == 0.2) {
                std::string box = test::screen_bytes(23, 1, 80);
                seen->push_back(box.erase(box.find_last_not_of(' ') + 1));
            }
            HeadlessBackend::wait(seconds);
        }
    } watch;
    watch.seen = &seen;
    // The space must be queued on this backend, because it replaces the scenario's own before
    // show_part runs. It is not taken during the letters, as the nine pictures below prove.
    watch.add_key({' ', 0}, "space");
    platform::install_backend(&watch);
    s.run(show_part);
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[0], "  E") << "from column 3";
    EXPECT_EQ(seen[4], test::cp("  Er lä"));
    EXPECT_EQ(seen[8], test::cp("  Er läuft."));
    EXPECT_DOUBLE_EQ(watch.total_waited(), 9 * 0.2) << "the space bar ends the countdown at once";
}

TEST(ReadingPause, BarShrinksEverySecondAndOnlyTheSpaceBarCutsIt) {
    test::Scenario s;
    s.key("x").wait(2.5);  // x is taken and ignored; the script ends in the fourth second
    EXPECT_EQ(s.run([] { reading_pause(5); }), test::Ending::ScriptExhausted);
    // A bar of 5 seconds covers rows 20 to 24 and loses its top row at the start of each second.
    // After 3.0 seconds the fourth second has begun, so four rows are blank and only row 24 is
    // left.
    for (int row = 20; row <= 23; ++row) EXPECT_EQ(s.text(row, 79, 2), "  ") << row;
    EXPECT_EQ(s.text(24, 79, 2), "▒▒");
    EXPECT_EQ(s.text(19, 79, 2), "  ") << "5 seconds: the bar starts in row 20";
    EXPECT_DOUBLE_EQ(s.backend().total_waited(), 3.0);
    EXPECT_EQ(s.text(25, 1, 37), "   [Leertaste] verkürzt die Wartezeit");
}

TEST(TypingPosition, LineFeedsMoveDownAndPastRow20BackToRow3) {
    test::Scenario s;
    // Two line feeds lead from row 5 to row 7, and each new row starts again in column 3. The line
    // feeds are removed from CurrentPart, so what remains is the text to be typed.
    TypingRow = 5, TypingColumn = 40;
    CurrentPart = "\n\nAb.";
    move_past_line_feeds();
    EXPECT_EQ(CurrentPart, "Ab.");
    EXPECT_EQ(TypingRow, 7);
    EXPECT_EQ(TypingColumn, 3);

    for (int row : {2, 10, 21}) print_at(row, 3, "old text");
    print_at(22, 1, "frame");
    // Row 20 is the last one for typing: one more line feed would give 21, so the position wraps
    // to row 3 and the old text is wiped. Rows 2, 10 and 21 sample the edges and middle of the
    // wiped area.
    TypingRow = 20, TypingColumn = 30;
    CurrentPart = "\nCd.";
    move_past_line_feeds();
    EXPECT_EQ(TypingRow, 3);
    EXPECT_EQ(TypingColumn, 3);
    for (int row : {2, 10, 21}) EXPECT_EQ(s.text(row, 1, 80), std::string(80, ' ')) << "row " << row;
    EXPECT_EQ(s.text(22, 1, 5), "frame") << "the reading box stays";

    // A line longer than its row: a part that would reach past column 77
    // goes below; one that ends in column 77 stays.
    TypingRow = 8, TypingColumn = 60;
    // From column 60, 18 characters end in column 60 + 18 - 1 = 77 and stay; 19 would end in
    // column 78 and move to row 9, column 3.
    CurrentPart = std::string(18, 'x');
    move_past_line_feeds();
    EXPECT_EQ(TypingRow, 8);
    EXPECT_EQ(TypingColumn, 60);
    CurrentPart = std::string(19, 'x');
    move_past_line_feeds();
    EXPECT_EQ(TypingRow, 9);
    EXPECT_EQ(TypingColumn, 3);
}

// Part 2, "Er bellt laut.", after "Bello ist ein Hund." at row 5, column 3.
struct TypingOnePart : ::testing::Test {
    test::DictationDesk desk;
    bool typed_right = false;
    std::string under_entry_at_error, length_line;
    std::vector<int> field;  // row, column and width of the entry field

    void SetUp() override {
        desk.at_second_part_of_bello();
        // Screen contents are copied while the pupil is being asked, since type_part clears the
        // line under the entry before it returns. Later asks overwrite earlier copies, so the last
        // one counts.
        desk.pupil.observe = [this](Ask ask, int) {
            if (ask == Ask::ErrorKey) under_entry_at_error = desk.scenario.text(6, 3, 14);
            if (ask == Ask::Entry) {
                length_line = desk.scenario.text(6, 1, 18);
                field = {EditRow, EditCol, EditWidth};
            }
        };
    }
    // Makes entry k the answer to the k-th request for an entry, followed by Enter. A final "ESC"
    // is sent as the key alone, without text or Enter. The result of type_part lands in
    // typed_right, which stays false if the run ends early.
    void type(std::vector<std::string> entries) {
        std::map<std::pair<Ask, int>, std::vector<std::string>> table;
        for (std::size_t k = 0; k < entries.size(); ++k) table[{Ask::Entry, static_cast<int>(k) + 1}] = {entries[k], "Enter"};
        if (!entries.empty() && entries.back() == "ESC") table[{Ask::Entry, static_cast<int>(entries.size())}] = {"ESC"};
        desk.pupil.plan = test::plan_of(table);
        desk.scenario.run([this] { typed_right = type_part(); });
    }
};

TEST_F(TypingOnePart, HintsErrorsAndTheRightEntry) {
    // Seven entries: the first three each bring a hint, the next three each an error, and the last
    // is right despite its outer blanks. The exclamation mark is excused with a hint, but the
    // question mark, a second wrong mark, is an error.
    type({"er bellt laut.", "Er bellt laut", "Er bellt laut!", "Er belt laut.", "Er bellt laut?", "",
          "  Er bellt laut.  "});
    EXPECT_TRUE(typed_right);
    EXPECT_EQ(desk.pupil.hints, (std::vector<std::string>{"Aufpassen! Am Satzanfang großschreiben!"_cp,
                                                          "Aufpassen! Du hast [.] vergessen!",
                                                          "Aufpassen! Falsches Satzzeichen verwendet!"}));
    EXPECT_EQ(desk.pupil.asked(Ask::ErrorKey), 3) << "Er belt, the question mark and the empty entry";
    EXPECT_EQ(under_entry_at_error, "Er bellt laut.") << "the right text under the entry";
    std::string fourteen;
    for (int k = 0; k < 14; ++k) fourteen += "─";
    EXPECT_EQ(length_line, "  " + fourteen + "  ") << "the length of the part under the entry";
    EXPECT_EQ(field, (std::vector<int>{5, 3, 75})) << "the field reaches column 77";
    EXPECT_EQ(PartsWithErrors, 1) << "one error per part";
    EXPECT_EQ(desk.error_list(), "1   \r\nEr bellt laut.|");
    EXPECT_EQ(ErrorListCount, 1);
    EXPECT_EQ(PartHadError, 0);
    EXPECT_EQ(desk.scenario.text(5, 1, 20), "  Er bellt laut.    ");
    EXPECT_EQ(desk.scenario.text(6, 1, 20), std::string(20, ' ')) << "the length line is gone";
    // The 14 characters fill columns 3 to 16, column 17 stays blank, and the next part starts in
    // 18.
    EXPECT_EQ(TypingColumn, 18) << "the next part one blank after this one";
    EXPECT_EQ(desk.scenario.text(1, 74, 5), "  F 1") << "the status shows the new count";
}

TEST_F(TypingOnePart, HintWindowOpensAwayFromTheEntry) {
    int hint_row = 0;
    desk.pupil.observe = [&](Ask ask, int) {
        if (ask == Ask::Hint)
            for (int r = 2; r <= 24; ++r)
                if (desk.scenario.row(r).find("Aufpassen") != std::string::npos) hint_row = r;
    };
    // The window's top row is 14 below an entry in rows 3 to 11 and 4 from
    // row 12 on; its message stands two rows lower.
    for (const auto& [entry_row, message_row] : {std::pair{5, 16}, {11, 16}, {12, 6}, {15, 6}}) {
        TypingRow = entry_row;
        hint_row = 0;
        // The ask counter runs on through the loop, so the plan needs the number of this round's
        // first entry. That entry lacks its full stop and brings the hint; the next one is right
        // and ends type_part.
        const int first = desk.pupil.asked(Ask::Entry) + 1;
        desk.pupil.plan = [first](Ask ask, int nth) -> std::optional<std::vector<std::string>> {
            if (ask != Ask::Entry) return std::nullopt;
            return std::vector<std::string>{nth == first ? "Er bellt laut" : "Er bellt laut.", "Enter"};
        };
        desk.scenario.run([this] { typed_right = type_part(); });
        EXPECT_EQ(hint_row, message_row) << "entry in row " << entry_row;
    }
}

TEST_F(TypingOnePart, EscOnTheEntryIsAStopRequest) {
    type({"Er bel", "ESC"});
    EXPECT_FALSE(typed_right);
    EXPECT_EQ(LastKey, "\x1b");
    EXPECT_EQ(desk.pupil.asked(Ask::ErrorKey), 1) << "the half entry was an error before";
}

TEST_F(TypingOnePart, SmallLetterAfterACommaIsAnError) {
    // The part before now ends in a comma, so part 2 no longer starts a sentence. The same small
    // letter that earned a hint after a full stop is now a plain error.
    LoadedText = "|Bello ist ein Hund,|Er bellt laut.|\n";
    type({"er bellt laut.", "Er bellt laut."});
    EXPECT_TRUE(desk.pupil.hints.empty());
    EXPECT_EQ(PartsWithErrors, 1);
}

}  // namespace
