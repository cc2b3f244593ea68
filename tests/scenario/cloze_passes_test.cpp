/*
 * Runs run_cloze_passes() on prepared texts without the chooser: moving between gaps and
 * scrolling, the options behind ESC, the evaluation, and the change from one pass mode to the
 * next. The state lies in globals: CurrentGap and FirstShownLine tell where the pupil is, PassMode
 * which option digits count, GapEntry what was entered and the status in GapTable what the last
 * evaluation found right. A run begins at the first gap with the text at its top but keeps the
 * entries, so later scripts in a test go on from earlier ones. One that ends as ScriptExhausted
 * stopped while waiting for a key, with its position and screen still to be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloze/cloze_passes.h"
#include "cloze/text_window.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "state/colours.h"
#include "screen/windows.h"
#include "state/location.h"
#include "support/cloze_scenario.h"

namespace {

using test::crlf_lines;

class ClozePasses : public test::ClozeTest {
protected:
    test::Ending passes() {
        return scenario.run([] {
            // Location and the frame in rows 22 to 24 are set by hand here, as the passes are
            // started without the module around them.
            Location = "Lückentext"_cp;
            set_color(NormalFg, NormalBg);
            draw_frame(22, 1, 24, 80);
            run_cloze_passes();
        });
    }
};

TEST_F(ClozePasses, ScrollingKeepsTheWindowOnTheText) {
    struct Case {
        int lines;
        std::vector<std::string> keys;
        int first_shown;
    };
    const std::vector<Case> cases = {
        {19, {"Down", "Down"}, 1},
        {20, {"Down", "Down"}, 1},
        {30, std::vector<std::string>(15, "Down"), 11},
        {30, {"Down", "Down", "Down", "Up"}, 3},
        {30, {"Up", "Up"}, 1},
    };
    for (const Case& c : cases) {
        prepare(test::numbered_lines(c.lines, false));
        for (const std::string& key : c.keys) scenario.key(key);
        ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
        EXPECT_EQ(FirstShownLine, c.first_shown) << c.lines << " lines, " << c.keys.size() << " keys";
        EXPECT_EQ(scenario.text(2, 1, 12), "  Zeile " + std::to_string(c.first_shown) + std::string(c.first_shown < 10 ? 3 : 2, ' '));
        const int last = std::min(c.lines, c.first_shown + 19);
        EXPECT_EQ(scenario.text(2 + last - c.first_shown, 3, 8), "Zeile " + std::to_string(last) + (last < 10 ? " " : ""));
    }
}

TEST_F(ClozePasses, TabAndShiftTabGoRoundTheGaps) {
    prepare(crlf_lines({"Ein ~01, ein ~01, ein ~01.", "~01|Ei|"}));
    struct Case {
        std::vector<std::string> keys;
        int gap;
    };
    // TAB goes round from the last gap to the first, but Shift+TAB does not go round the other
    // way.
    const std::vector<Case> cases = {
        {{}, 1},
        {{"TAB"}, 2},
        {{"TAB", "TAB", "TAB"}, 1},  // after the last, the first
        {{"Shift+TAB"}, 1},          // Shift+TAB on the first stays
        {{"TAB", "TAB", "Shift+TAB"}, 2},
    };
    for (const Case& c : cases) {
        for (const std::string& key : c.keys) scenario.key(key);
        ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
        EXPECT_EQ(CurrentGap, c.gap) << c.keys.size() << " keys";
    }
}

// The current gap is always the highlighted one: scrolling it out of the
// window makes the nearest gap shown current, TAB and Shift+TAB scroll the
// window to the gap they reach.
TEST_F(ClozePasses, GapNavigationFollowsTheGaps) {
    std::string file;
    // One gap to a line, so gap k stands in line k and the expected scroll positions can be
    // reckoned from the gap numbers.
    for (int k = 1; k <= 40; ++k) file += "Zeile @01\r\n";
    prepare(file + "@01|Ei|Eis|");
    struct Case {
        std::string name;
        std::vector<std::string> keys;
        int gap, first_shown;
    };
    const std::vector<Case> cases = {
        {"scrolled down past the gap: the first one shown", {"Down"}, 2, 2},
        {"scrolled down ten lines: no gap skipped", std::vector<std::string>(10, "Down"), 11, 11},
        {"TAB past the last gap shown scrolls to the next", std::vector<std::string>(25, "TAB"), 26, 7},
        {"TAB after the last gap: the first, at the top", std::vector<std::string>(40, "TAB"), 1, 1},
        {"scrolled up past the gap: the last one shown", {"TAB", "TAB", "TAB", "TAB", "TAB", "TAB", "TAB", "TAB", "TAB", "TAB",
                                                          "TAB", "TAB", "TAB", "TAB", "TAB", "TAB", "TAB", "TAB", "TAB", "TAB",
                                                          "TAB", "TAB", "TAB", "TAB", "TAB", "Up", "Up", "Up", "Up", "Up", "Up",
                                                          "Up"},
         20, 1},
        {"Shift+TAB above the window scrolls up to it", {"Down", "Down", "Down", "Shift+TAB"}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& key : c.keys) scenario.key(key);
        ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
        EXPECT_EQ(CurrentGap, c.gap);
        EXPECT_EQ(FirstShownLine, c.first_shown);
        const int row = c.gap - c.first_shown + 2;
        EXPECT_EQ(scenario.text(row, 3, 9), "Zeile ___");
        EXPECT_EQ(scenario.attr(row, 9), text_attribute(GapOpenFg, NormalFg)) << "the current gap is highlighted";
    }
}

// Lines without gaps scrolled into the window: no gap is highlighted until
// a key reaches one.
TEST_F(ClozePasses, AWindowWithoutGapsWaitsForAKey) {
    std::string file = "Oben ~01\r\n";
    for (int k = 2; k <= 29; ++k) file += "Zeile\r\n";
    prepare(file + "Unten ~01\r\n~01|Ei|");
    scenario.key("Down");
    ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
    EXPECT_EQ(FirstShownLine, 2);
    EXPECT_EQ(CurrentGap, 1) << "no gap is passed over";

    scenario.key("Down").key("TAB");
    ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
    EXPECT_EQ(CurrentGap, 2);
    EXPECT_EQ(FirstShownLine, 11) << "the window shows the last line with gap 2";
}

TEST_F(ClozePasses, AGapInTheLastRowOfTheWindowIsWorkedOn) {
    prepare(test::numbered_lines(19, true) + "Die ~01\r\n~01|Ei|");
    ASSERT_EQ(TextLineCount, 20);
    scenario.type("Ei").key("Enter");
    ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
    EXPECT_EQ(GapEntry[1], "Ei");
    EXPECT_EQ(scenario.text(21, 3, 6), "Die Ei");
}

// Only the first 75 characters of a line are shown, in columns 3 to 77; a
// marker after them is neither drawn nor a gap.
TEST_F(ClozePasses, TheWindowShowsTheFirst75CharactersOfALine) {
    // The 74 x and the y are the 75 characters shown, so the marker begins at the 76th.
    // NextGapNumber is one more than the number of gaps, and 1 therefore means none.
    prepare(crlf_lines({std::string(74, 'x') + "y~01 Rest", "~01|Ei|"}));
    ASSERT_EQ(NextGapNumber, 1);
    ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(2, 1, 80), "  " + std::string(74, 'x') + "y   ");
}

TEST_F(ClozePasses, OptionDigitsAcceptedPerPass) {
    EXPECT_EQ(option_hint(0), test::cp("Drücke Taste 0 1 2 oder 3 !"));
    EXPECT_EQ(option_hint(1), test::cp("Drücke Taste 1 2 oder 3 !"));
    EXPECT_EQ(option_hint(2), test::cp("Drücke Taste 2 oder 3 !"));
    struct Case {
        int mode;
        std::string accepted;
    };
    for (const Case& c : std::vector<Case>{{0, "0123"}, {1, "123"}, {2, "23"}}) {
        std::string accepted;
        // All 256 one-character keys are tried, so that nothing but the listed digits gets
        // through; the check below adds a key of two characters.
        for (int k = 0; k < 256; ++k)
            if (option_accepted(c.mode, std::string(1, static_cast<char>(k)))) accepted += static_cast<char>(k);
        EXPECT_EQ(accepted, c.accepted) << "pass mode " << c.mode;
        EXPECT_FALSE(option_accepted(c.mode, "re"));
    }
}

TEST_F(ClozePasses, OptionsWindowIgnoresOtherKeys) {
    prepare(crlf_lines({"Kein Wort fehlt."}));
    // The first ESC opens the options; the blank, the second ESC and the 4 must neither close the
    // window nor choose anything.
    scenario.key("ESC").key(" ").key("ESC").key("4");
    ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(7, 14, 43), "      Du hast jetzt folgende Möglichkeiten:");
    EXPECT_EQ(scenario.text(9, 14, 39), "[0] - Du willst doch noch weitermachen.");
    EXPECT_EQ(scenario.text(17, 14, 37), "[3] - Du willst dieses Modul beenden.");
    EXPECT_EQ(scenario.text(25, 1, 30), "   Drücke Taste 0 1 2 oder 3 !");

    // The 0 goes back to the text, the 1 evaluates and the x closes the result. With pass mode 1
    // the last 0 is ignored, so the window is still open when the script ends.
    scenario.key("ESC").key("0").key("ESC").key("1").key("x").key("ESC").key("0");
    ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
    EXPECT_EQ(PassMode, 1) << "0 is no longer accepted after 1";
    EXPECT_EQ(scenario.text(25, 1, 28), "   Drücke Taste 1 2 oder 3 !");
}

// One case: the text, the entries put into its gaps and the status evaluate_gaps() must give each
// gap, 1 for right and 0 for not right.
struct Evaluation {
    std::string what;
    std::string file;
    std::vector<std::string> entries;  // UTF-8, gap 1 on
    std::vector<int> status;
};

TEST_F(ClozePasses, EvaluationComparesEntriesExactly) {
    // An entry must match a right answer character for character, so "hund" is not "Hund" and
    // "Fusse" is not "Füße". An empty entry is right only where a choice definition holds an @
    // with nothing after it; the empty answer in "~01|Ei||" does not make it right.
    const std::vector<Evaluation> cases = {
        {"case matters", crlf_lines({"@01 ~01", "@01|hund|@Hund|", "~01|Hund|"}), {"hund", "hund"}, {0, 0}},
        {"right in both kinds", crlf_lines({"@01 ~01", "@01|hund|@Hund|", "~01|Hund|"}), {"Hund", "Hund"}, {1, 1}},
        {"any of the right alternatives", crlf_lines({"@01 @01 @01", "@01|@Wal|Hai|@Orca|"}), {"Wal", "Orca", "Hai"},
         {1, 1, 0}},
        {"an answer listed twice counts once", crlf_lines({"~01", "~01|Ei|Ei|"}), {"Ei"}, {1}},
        {"umlauts and ß as their codes", crlf_lines({"~01 ~01", "~01|Füße|"}), {"Füße", "Fusse"}, {1, 0}},
        {"an empty entry against an empty field", crlf_lines({"~01", "~01|Ei||"}), {""}, {0}},
        {"an empty entry against the @ alone", crlf_lines({"@01", "@01|Ei|@|"}), {""}, {1}},
        {"a gap without definition is never right", crlf_lines({"@09 ~09"}), {"", ""}, {0, 0}},
        {"no gaps", crlf_lines({"Nur Text."}), {}, {}},
    };
    for (const Evaluation& c : cases) {
        prepare(c.file);
        ASSERT_EQ(NextGapNumber - 1, static_cast<int>(c.entries.size())) << c.what;
        for (std::size_t g = 0; g < c.entries.size(); ++g) GapEntry[g + 1] = test::cp(c.entries[g]);
        // Gap 1 starts out as right, so the cases that expect 0 for it also show that an old
        // status is cleared.
        GapTable[1].status = 1;
        evaluate_gaps();
        std::vector<int> status;
        int right = 0;
        // The loop stops before NextGapNumber, the number after the last gap. CorrectCount must be
        // the sum of the statuses, counted anew for each text.
        for (int g = 1; g < NextGapNumber; ++g) {
            status.push_back(GapTable[static_cast<std::size_t>(g)].status);
            right += status.back();
        }
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(CorrectCount, right) << c.what;
    }
}

TEST_F(ClozePasses, FirstPassMarksTheWrongGapsInTheOpenColour) {
    prepare(crlf_lines({"~01 ~01 ~01 ~01 ~01 Ende", "~01|Ei|"}));
    GapEntry[1] = GapEntry[3] = GapEntry[5] = "Ei";
    // "Oh" in gap 2 is wrong and gap 4 stays empty, which makes the two errors of the log record.
    GapEntry[2] = "Oh";
    scenario.key("ESC").key("1");
    ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(12, 21, 39), "Schau noch mal durch! ROT heißt falsch!");
    EXPECT_EQ(scenario.text(25, 1, 26), "   Beliebige Taste drücken");
    EXPECT_EQ(cloze.log_texts(), (std::vector<std::string>{"1. Durchlauf 2 Fehler"}));

    scenario.key("ESC").key("1").key(" ");
    ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
    // Each field is two columns wide with a blank after it, so the fields begin three columns
    // apart. The colour is read in the second column, because the cursor may blink in the first
    // one of the current gap.
    const int columns[] = {3, 6, 9, 12, 15};
    const int right[] = {1, 0, 1, 0, 1};
    for (int g = 0; g < 5; ++g)
        EXPECT_EQ(scenario.attr(2, columns[g] + 1), text_attribute(right[g] ? GapRightFg : GapOpenFg, NormalBg)) << "gap " << g + 1;
    EXPECT_EQ(scenario.attr(2, 18), text_attribute(NormalFg, NormalBg));
    EXPECT_EQ(CurrentGap, 1) << "the pupil starts again at the first gap";
    EXPECT_EQ(scenario.text(25, 1, 30), "     TAB  SHIFT+TAB ← →  ENTER") << "back in the first gap's editor";

    // A right gap changed to a wrong entry is open again after the next pass.
    GapEntry[1] = "Au";
    // Gap 1 was right in the run before. With "Au" in it, gaps 1, 2 and 4 are wrong, hence three
    // errors.
    scenario.key("ESC").key("1").key(" ").key("ESC").key("1");
    ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
    EXPECT_EQ(GapTable[1].status, 0);
    EXPECT_EQ(cloze.log_texts().back(), "1. Durchlauf 3 Fehler");
}

// After option 1 with errors and after option 2 the pupil starts again at
// the first gap with the text from its top; when all is right, the gap and
// the scroll position stay.
TEST_F(ClozePasses, AnEvaluationSendsThePupilBackToTheTopOnlyWithWorkLeft) {
    struct Case {
        std::string what;
        bool all_right;
        std::string option;
        int gap, first_shown;
    };
    const std::vector<Case> cases = {
        {"option 1 with errors", false, "1", 1, 1},
        {"option 1, all right", true, "1", 2, 2},
        {"option 2", true, "2", 1, 1},
    };
    for (const Case& c : cases) {
        // Two lines with gaps and 23 without make 25, enough to scroll. The gap takes columns 3
        // and 4, so the word after it begins at column 6 and tells which line is on top.
        prepare("~01 eins\r\n~01 zwei\r\n" + test::numbered_lines(23, true) + "~01|Ei|");
        if (c.all_right) GapEntry[1] = GapEntry[2] = "Ei";
        scenario.key("TAB").key("Down").key("ESC").key(c.option).key(" ");
        ASSERT_EQ(passes(), test::Ending::ScriptExhausted) << c.what;
        EXPECT_EQ(CurrentGap, c.gap) << c.what;
        EXPECT_EQ(FirstShownLine, c.first_shown) << c.what;
        EXPECT_EQ(scenario.text(2, 6, 4), c.first_shown == 1 ? "eins" : "zwei") << c.what;
    }
}

TEST_F(ClozePasses, NoGapsMeansAllRight) {
    prepare(crlf_lines({"Nur Text."}));
    // With nothing to be wrong, the count of errors is 0 and the praise appears instead of the
    // call to look again.
    scenario.key("ESC").key("1");
    ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(12, 26, 29), "Prima! Alles richtig gemacht!");
    EXPECT_EQ(cloze.log_texts(), (std::vector<std::string>{"1. Durchlauf 0 Fehler"}));
}

TEST_F(ClozePasses, SecondPassSwitchesToTheCorrectionBar) {
    // "Katze" is wrong and gap 2 is empty: two errors at the second pass. ENTER then takes "Hund",
    // the only answer the correction bar offers for gap 1, and moves on to gap 2.
    prepare(crlf_lines({"Der @01 und ~01.", "@01|Katze|@Hund|", "~01|Kuh|"}));
    GapEntry[1] = "Katze";
    scenario.key("ESC").key("2").key("Enter");
    ASSERT_EQ(passes(), test::Ending::ScriptExhausted);
    EXPECT_EQ(cloze.log_texts(), (std::vector<std::string>{"2. Durchlauf 2 Fehler"}));
    EXPECT_EQ(GapEntry[1], "Hund");
    EXPECT_EQ(CurrentGap, 2);
    EXPECT_EQ(scenario.text(23, 4, 3), "Kuh");
    EXPECT_EQ(scenario.text(22, 26, 28), "< Das wäre richtig gewesen >");
    EXPECT_EQ(scenario.text(25, 1, 30), "    TAB  SHIFT+TAB ← →  ENTER ");

    // Gap 1 still holds "Hund" from the run before and gap 2 is empty, which leaves one error at
    // the end.
    scenario.key("ESC").key("1").key("ESC").key("2").key("ESC").key("3");
    ASSERT_EQ(passes(), test::Ending::Finished);
    EXPECT_EQ(PassMode, 3) << "1 is no longer accepted after 2";
    EXPECT_EQ(cloze.log_texts().back(), "Beendet mit 1 Fehler") << "one error, in the singular";
}

TEST_F(ClozePasses, EndingAtOnceCountsEveryGap) {
    prepare(crlf_lines({"@01 ~01 @02", "@01|@a|", "~01|b|", "@02|@c|"}));
    // Ending evaluates as well, without a pass before it: the three empty gaps are counted as
    // wrong. The closing record says "Fehlern" for 3 as for 0, and "Fehler" only for 1.
    scenario.key("ESC").key("3");
    ASSERT_EQ(passes(), test::Ending::Finished);
    EXPECT_EQ(cloze.log_texts(), (std::vector<std::string>{"Beendet mit 3 Fehlern"}));
    EXPECT_EQ(scenario.text(2, 3, 5), "_ _ _") << "the text stays";
}

}  // namespace
