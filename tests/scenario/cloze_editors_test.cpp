/*
 * Puts one gap at a time into its editor, the answer bar for choice gaps or the typed field for
 * free-text gaps, and reads the outcome from the screen and the shared gap globals. prepare() sets
 * up the text with its definitions, the scenario queues the keys, and edit() draws the screen and
 * calls work_on_gap(). A run that ends as ScriptExhausted has used up its keys with the editor
 * still open, so the screen shows the editing state. Finished means that the editor returned, and
 * GapEntry then holds what it stored or left alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "cloze/answer_bar.h"
#include "cloze/cloze_passes.h"
#include "cloze/text_window.h"
#include "input/keys.h"
#include "state/colours.h"
#include "screen/windows.h"
#include "support/cloze_scenario.h"

namespace {

using test::crlf_lines;

// The hint as it follows the three blanks at the start of row 25. Its own two leading blanks
// count: the correction bar drops one of them, and long texts show the scroll arrows there. size()
// counts UTF-8 bytes, as the strings from row() do, so substr() cuts both alike.
const std::string kHint = "  TAB  SHIFT+TAB ← →  ENTER übernimmt Eingabe";

class ClozeEditors : public test::ClozeTest {
protected:
    // The work screen with its frame, and the editor of one gap.
    test::Ending edit(int gap, int pass_mode = 0) {
        return scenario.run([gap, pass_mode] {
            set_color(NormalFg, NormalBg);
            draw_frame(22, 1, 24, 80);
            // Scroll position and pass mode are set anew for each call, but GapEntry is not
            // touched: an entry stored by one edit() is still there in the next, and several tests
            // build on that.
            FirstShownLine = 1;
            PassMode = pass_mode;
            show_text_window();
            CurrentGap = gap;
            work_on_gap();
        });
    }

    std::string entry(int gap) const { return GapEntry[static_cast<std::size_t>(gap)]; }
    unsigned char normal() const { return text_attribute(NormalFg, NormalBg); }
    unsigned char open() const { return text_attribute(GapOpenFg, NormalBg); }
};

TEST_F(ClozeEditors, ChoiceBarOffersTheAlternativesAndEnterTakesOne) {
    // The field is as wide as the longest answer without its @, here 5 for "Katze". "Der " fills
    // columns 3 to 6, so the field begins at column 7.
    prepare(crlf_lines({"Der @01 bellt.", "@01|Katze|@Hund|Maus|"}));
    ASSERT_EQ(edit(1), test::Ending::ScriptExhausted);
    // The first answer begins at column 4 and " | " stands between answers, so "Hund" begins at
    // column 12, outside the highlight.
    EXPECT_EQ(scenario.text(23, 1, 24), "│  Katze | Hund | Maus  ");
    EXPECT_EQ(scenario.attr(23, 4), text_attribute(NormalBg, NormalFg)) << "Katze highlighted";
    EXPECT_EQ(scenario.attr(23, 12), normal());
    EXPECT_EQ(scenario.text(2, 3, 14), "Der _____ bell");
    EXPECT_EQ(scenario.attr(2, 7), text_attribute(GapOpenFg, NormalFg)) << "the field highlighted";
    EXPECT_EQ(scenario.row(25).substr(0, 3 + kHint.size() + 3), "   " + kHint.substr(0) + "   ");

    // Left stays on "Katze", the three Rights go to "Hund", to "Maus" and nowhere, and ENTER takes
    // "Maus".
    scenario.key("Left").key("Right").key("Right").key("Right").key("Enter");
    ASSERT_EQ(edit(1), test::Ending::Finished);
    EXPECT_EQ(entry(1), "Maus") << "Left on the first and Right on the last stay";
    EXPECT_TRUE(last_key_is(kTab));
    EXPECT_EQ(scenario.text(2, 3, 14), "Der Maus_ bell");
    EXPECT_EQ(scenario.attr(2, 7), open());
    EXPECT_EQ(scenario.text(23, 1, 80), "│" + std::string(78, ' ') + "│") << "the bar is cleared, the frame stays";
}

TEST_F(ClozeEditors, ChoiceBarScrollsToTheHighlight) {
    std::string definition = "@01|";
    // Ten answers of 14 characters stand 17 columns apart, counting " | ". From column 4 on, the
    // fifth would fill columns 72 to 85, past the frame at 80. Moving to it therefore drops the
    // first answer on the left: "B" comes to column 4 and "E" to 4 + 3 * 17 = 55.
    for (char k = 'A'; k <= 'J'; ++k) definition += std::string(13, 'a') + k + "|";
    prepare(crlf_lines({"Ein @01", definition}));
    scenario.key("Right").key("Right").key("Right").key("Right");
    ASSERT_EQ(edit(1), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(23, 2, 16), "← aaaaaaaaaaaaaB");
    EXPECT_EQ(scenario.text(23, 55, 14), "aaaaaaaaaaaaaE");
    EXPECT_EQ(scenario.attr(23, 55), text_attribute(NormalBg, NormalFg));
    EXPECT_EQ(scenario.text(23, 72, 8), "aa...  →");

    // A new run has the highlight on the first answer again, so four steps right and four left end
    // there.
    scenario.key("Right").key("Right").key("Right").key("Right").key("Left").key("Left").key("Left").key("Left");
    ASSERT_EQ(edit(1), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(23, 2, 16), "  aaaaaaaaaaaaaA") << "Left scrolls back to the first";
    EXPECT_EQ(scenario.attr(23, 4), text_attribute(NormalBg, NormalFg));
}

// Such a text is refused when it is prepared; the bar itself still ends
// its scrolling when an answer does not fit even as the first one shown.
TEST_F(ClozeEditors, ChoiceBarEndsWithAnAnswerWiderThanTheBar) {
    prepare(crlf_lines({"Ein @01 hier.", "@01|a|@b|"}));
    // Put in after prepare(), which would not let it through. Answers count from 0, so [1][1] is
    // the second answer of definition 1, and BarFirst 1 below means that it is the first one
    // shown.
    ChoiceAlternatives[1][1] = "@" + std::string(75, 'x');
    scenario.key("Right").key("Enter");
    ASSERT_EQ(edit(1), test::Ending::Finished);
    EXPECT_EQ(entry(1), "x") << "cut to the field width";
    EXPECT_EQ(BarFirst, 1);
}

// A gap found right by the last evaluation is drawn in the right colour
// again when its editor is left.
TEST_F(ClozeEditors, LeavingAGapDrawsItInItsStatusColour) {
    prepare(crlf_lines({"Der @01 und die ~01.", "@01|Katze|@Hund|", "~01|Kuh|"}));
    GapEntry[1] = "Hund";
    GapEntry[2] = "Kuh";
    // Gap 1 is left from the bar and gap 2 from the typed field. Status 1 is what evaluate_gaps()
    // gives a right gap; here it is set by hand.
    for (const int gap : {1, 2}) {
        GapTable[static_cast<std::size_t>(gap)].status = 1;
        scenario.key("TAB");
        ASSERT_EQ(edit(gap), test::Ending::Finished) << "gap " << gap;
        EXPECT_EQ(scenario.attr(2, GapTable[static_cast<std::size_t>(gap)].column), text_attribute(GapRightFg, NormalBg))
            << "gap " << gap;
    }
}

TEST_F(ClozeEditors, ChoiceGapWithoutDefinitionOffersNothing) {
    // Number 07 has no definition line, so the bar is empty and the field has no width. ENTER then
    // stores an empty text over "alt".
    prepare(crlf_lines({"Ein @07 Wort."}));
    GapEntry[1] = "alt";
    scenario.key("Enter");
    ASSERT_EQ(edit(1), test::Ending::Finished);
    EXPECT_EQ(entry(1), "");
    EXPECT_EQ(scenario.text(2, 3, 10), "Ein  Wort.") << "a field of width 0 takes no room";
}

TEST_F(ClozeEditors, FreeTextFieldShowsTheEndOfTheTypingAndStoresItsStart) {
    prepare(crlf_lines({"Die ~01 ist da.", "~01|Hunde|"}));
    // Ten letters go into a field of five: the screen shows the last five, "hütte", while ENTER
    // stores the first five, "Hunde".
    scenario.type("Hundehütte");
    ASSERT_EQ(edit(1), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(2, 3, 15), "Die hütte ist d");
    EXPECT_EQ(scenario.row(25).substr(0, 3 + kHint.size()), "   " + kHint) << "the hint stays while typing";

    scenario.type("Hundehütte").key("Enter");
    ASSERT_EQ(edit(1), test::Ending::Finished);
    EXPECT_EQ(entry(1), "Hunde");
    EXPECT_TRUE(last_key_is(kTab)) << "ENTER moves on like TAB";
    EXPECT_EQ(scenario.text(2, 3, 15), "Die Hunde ist d");
    EXPECT_EQ(scenario.attr(2, 7), open());
}

TEST_F(ClozeEditors, FreeTextEntriesAreTrimmedAndOnlyEnterStoresThem) {
    prepare(crlf_lines({"Ein ~01 hier.", "~01|Hausboot|"}));
    scenario.type(" Haus ").key("Enter");
    ASSERT_EQ(edit(1), test::Ending::Finished);
    EXPECT_EQ(entry(1), "Haus");

    scenario.type("Boot").key("TAB");
    ASSERT_EQ(edit(1), test::Ending::Finished);
    EXPECT_EQ(entry(1), "Haus") << "TAB keeps the old entry";
    EXPECT_EQ(scenario.text(2, 3, 15), "Ein Haus____ hi");

    scenario.key("Enter");
    ASSERT_EQ(edit(1), test::Ending::Finished);
    EXPECT_EQ(entry(1), "Haus") << "ENTER on an empty input keeps it too";
    EXPECT_TRUE(last_key_is(kTab));

    // The other ways out drop the typing as TAB does, so "Dach" must not replace "Haus".
    for (const std::string key : {"Up", "Down", "Shift+TAB", "F10", "ESC"}) {
        scenario.type("Dach").key(key);
        ASSERT_EQ(edit(1), test::Ending::Finished) << key;
        EXPECT_EQ(entry(1), "Haus") << key;
    }
}

TEST_F(ClozeEditors, BlanksGoBeforeTheEntryIsCutToItsField) {
    prepare(crlf_lines({"Ein ~01 hier.", "~01|Haus|"}));
    // Six characters for a field of four. Cut before trimming, the input would become " Hau" and
    // be stored as "Hau".
    scenario.type(" Haus ").key("Enter");
    ASSERT_EQ(edit(1), test::Ending::Finished);
    EXPECT_EQ(entry(1), "Haus");
}

TEST_F(ClozeEditors, ExtendedKeysWithoutUseTypeNothing) {
    prepare(crlf_lines({"Ein ~01 hier.", "~01|Hausboot|"}));
    // The field has eight columns and "Haus" needs four, so a stray character from one of these
    // keys would be stored and show up in the entry.
    scenario.type("Ha").key("Home").key("End").key("Delete").key("F3").type("us").key("Enter");
    ASSERT_EQ(edit(1), test::Ending::Finished);
    EXPECT_EQ(entry(1), "Haus");
}

// F2 in a gap shows the log; the key that closes it is not typed, and the
// field goes on blinking in its own colour.
TEST_F(ClozeEditors, TheLogViewerLeavesTheGapAsItWas) {
    prepare(crlf_lines({"Ein ~01 hier.", "~01|Hausboot|"}));
    for (const std::string closing : {"x", "Enter"}) {
        SCOPED_TRACE(closing);
        // Passed on to the editor, the closing "x" would land between "Ha" and "us", and the
        // closing ENTER would store "Ha" and end the run. This run stops in the open editor to
        // look at the field; the next one stores the entry.
        scenario.type("Ha").key("F2").key(closing).type("us").wait(0.35);
        ASSERT_EQ(edit(1), test::Ending::ScriptExhausted);
        EXPECT_EQ(scenario.text(2, 7, 4), "Haus");
        for (int c = 7; c <= 14; ++c) EXPECT_EQ(scenario.attr(2, c), open()) << "column " << c;
        scenario.type("Ha").key("F2").key(closing).type("us").key("Enter");
        ASSERT_EQ(edit(1), test::Ending::Finished);
        EXPECT_EQ(entry(1), "Haus");
    }
}

TEST_F(ClozeEditors, EditingKeysChangeOnlyTheField) {
    prepare(crlf_lines({"Die ~01 ist da.", "~01|Hunde|"}));
    GapEntry[1] = "Kuh";
    // Backspace works on the whole input, not on the five characters shown: "Hundex" less three
    // letters is "Hun".
    scenario.type("Hundex").key("Backspace").key("Backspace").key("Backspace");
    ASSERT_EQ(edit(1), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(2, 3, 15), "Die Hun__ ist d");
    // The input starts empty again, and the third Backspace finds nothing to delete. The text is
    // read from column 8 because the cursor may be blinking in column 7, over the "K" of "Kuh".
    scenario.type("Hu").key("Backspace").key("Backspace").key("Backspace").wait(0.35);
    ASSERT_EQ(edit(1), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(2, 8, 10), "uh__ ist d") << "empty again: the stored entry shows";
    for (int c = 12; c <= 17; ++c) EXPECT_EQ(scenario.attr(2, c), normal()) << "column " << c;
}

TEST_F(ClozeEditors, BlinkingCursorAlternatesWithTheStoredEntry) {
    prepare(crlf_lines({"Die ~01 und ~02 da.", "~01|Kuh|"}));
    GapEntry[1] = "Kuh";
    GapEntry[2] = "x";
    std::string seen;
    // The test cannot tell which half of a blink a wait ends in, so it samples column 7 after five
    // different waits and wants both pictures among them.
    for (double wait : {0.05, 0.15, 0.25, 0.35, 0.45}) {
        scenario.wait(wait);
        ASSERT_EQ(edit(1), test::Ending::ScriptExhausted);
        seen += static_cast<char>(scenario.ch(2, 7));
    }
    EXPECT_NE(seen.find('\xb1'), std::string::npos) << "the cursor glyph shows";
    EXPECT_NE(seen.find('K'), std::string::npos) << "and the first letter of the entry";

    // A field of width 0 (gap 2 has no definition): the blinking leaves the
    // text after it alone.
    for (double wait : {0.05, 0.15, 0.25, 0.35, 0.45}) {
        // Gap 2 stands at column 15, where " da." begins. The cursor or the entry "x" drawn there
        // would overwrite that blank.
        scenario.wait(wait);
        ASSERT_EQ(edit(2), test::Ending::ScriptExhausted);
        EXPECT_EQ(scenario.text(2, 11, 6), "und  d") << wait;
    }
}

TEST_F(ClozeEditors, UmlautsAndSharpSCanBeTypedOtherHighCharactersNot) {
    prepare(crlf_lines({"Drei ~01.", "~01|Lämmerstraße|"}));
    // The typed ░ is dropped. Kept, it would make 13 characters for a field of 12, and the entry
    // would be wrong.
    scenario.type("Lämmer░straße").key("Enter");
    ASSERT_EQ(edit(1), test::Ending::Finished);
    EXPECT_EQ(entry(1), test::cp("Lämmerstraße"));
    evaluate_gaps();
    EXPECT_EQ(CorrectCount, 1);
}

TEST_F(ClozeEditors, CorrectionBarOffersTheRightAnswers) {
    prepare(crlf_lines({"Der @01 und die ~01.", "@01|Katze|@Hund|Maus|@Wolf|", "~01|Kuh|Ziege|"}));
    // In pass mode 2 the bar leaves out "Katze" and "Maus" and shows the right answers without
    // their @.
    ASSERT_EQ(edit(1, 2), test::Ending::ScriptExhausted);
    EXPECT_EQ(scenario.text(22, 24, 32), "──< Das wäre richtig gewesen >──");
    EXPECT_EQ(scenario.text(23, 2, 17), "  Hund | Wolf    ");
    EXPECT_EQ(scenario.row(25).substr(0, 3 + kHint.size() - 1), "   " + kHint.substr(1));

    scenario.key("Right").key("Enter");
    ASSERT_EQ(edit(1, 2), test::Ending::Finished);
    EXPECT_EQ(entry(1), "Wolf");
    scenario.key("Right").key("Enter");
    ASSERT_EQ(edit(2, 2), test::Ending::Finished);
    EXPECT_EQ(entry(2), "Ziege") << "a free-text gap gets its answers in the bar";
    EXPECT_EQ(scenario.text(22, 26, 28), "< Das wäre richtig gewesen >") << "the label stays";
}

TEST_F(ClozeEditors, CorrectionWithoutRightAlternativeEmptiesTheEntry) {
    // No answer carries an @, so the correction bar has nothing to offer: Right has no effect and
    // ENTER replaces "Hund" with an empty text.
    prepare(crlf_lines({"Der @01.", "@01|Katze|Hund|"}));
    GapEntry[1] = "Hund";
    scenario.key("Right").key("Enter");
    ASSERT_EQ(edit(1, 2), test::Ending::Finished);
    EXPECT_EQ(entry(1), "");
}

// A free-text answer that begins with "~" is measured without it, so it is
// one character wider than its field: taken over whole and right, but drawn
// cut, so that the rest of the line keeps its place.
TEST_F(ClozeEditors, CorrectionTakesAnAnswerWiderThanItsFieldWhole) {
    prepare(crlf_lines({"Ein ~01 da.", "~01|~Ei|"}));
    scenario.key("Enter");
    ASSERT_EQ(edit(1, 2), test::Ending::Finished);
    EXPECT_EQ(entry(1), "~Ei");
    EXPECT_EQ(scenario.text(2, 3, 10), "Ein ~E da.");
    evaluate_gaps();
    EXPECT_EQ(CorrectCount, 1);
}

TEST_F(ClozeEditors, HintShowsTheScrollArrowsOnlyForLongTexts) {
    // The window holds 20 lines, in rows 2 to 21, so 21 is the first length that can scroll. The
    // definition line is not counted as text.
    for (const int lines : {20, 21}) {
        std::string file = "Ein @01\r\n";
        for (int k = 2; k <= lines; ++k) file += "Zeile\r\n";
        prepare(file.substr(0, file.size() - 2) + "\r\n@01|a|");
        ASSERT_EQ(TextLineCount, lines);
        ASSERT_EQ(edit(1), test::Ending::ScriptExhausted);
        EXPECT_EQ(scenario.text(25, 4, 5), lines > 20 ? "↓ ↑  " : "  TAB") << lines << " lines";
    }
}

}  // namespace
