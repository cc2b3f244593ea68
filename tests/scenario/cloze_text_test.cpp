/*
 * Loads small cloze texts, built as strings in the tests, through load_and_prepare and compares
 * the global tables it fills with what the format should give. Helpers copy the numbered lines and
 * gaps out of those globals into plain vectors, so that a whole text is compared at once. Two
 * table-driven tests feed many files one after another into the same scenario, so leftovers of an
 * earlier text would show as differences. The tables have to be read right after each load,
 * because the next load overwrites them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloze/cloze_text.h"
#include "platform/platform.h"
#include "support/cloze_scenario.h"
#include "support/forwarding_backend.h"

namespace {

using test::crlf_lines;
using test::numbered_lines;

// The layout part of a GapRecord. Line counts from 1; column is the place where the gap's marker
// starts in the laid-out line, plus 2: in "Der @01" the marker starts at 5, which gives 7. Width 0
// marks a gap whose number has no definition.
struct Gap {
    int line, column, kind, definition, width;
    bool operator==(const Gap&) const = default;
};

// GoogleTest picks this up by argument-dependent lookup and prints a differing gap with named
// fields instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Gap& g) {
    return out << "{line " << g.line << ", col " << g.column << ", kind " << g.kind << ", def " << g.definition
               << ", width " << g.width << "}";
}

// Text lines are numbered from 1 up to and including TextLineCount. The line break that ends each
// stored line is checked and cut off, so the expected lists can do without it.
std::vector<std::string> shown_lines() {
    std::vector<std::string> lines;
    for (int n = 1; n <= TextLineCount; ++n) {
        std::string line = ClozeLines[static_cast<std::size_t>(n)];
        // An ASSERT would not compile here: it returns without a value, and this function has one
        // to return.
        EXPECT_EQ(line.back(), '\n') << "line " << n;
        line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// NextGapNumber is one past the last gap, so the loop stops before it, and a value of 1 gives an
// empty list.
std::vector<Gap> gaps() {
    std::vector<Gap> found;
    for (int g = 1; g < NextGapNumber; ++g) {
        const GapRecord& r = GapTable[static_cast<std::size_t>(g)];
        found.push_back({r.line, r.column, r.kind, r.definition, r.width});
    }
    return found;
}

// Fills up with empty strings to the full table size. Comparing against the result therefore also
// proves that the slots behind the last alternative are empty.
std::vector<std::string> padded(std::vector<std::string> fields) {
    fields.resize(kMaxAlternatives);
    return fields;
}

// A snapshot of the screen whenever the program waits: the progress window
// stands there during the half second before the reading.
class SnapshotOnWait : public test::ForwardingBackend {
public:
    SnapshotOnWait(platform::Backend& inner, const test::Scenario& scenario) : ForwardingBackend(inner), scenario_(scenario) {}
    std::vector<std::string> snapshots;
    void wait(double seconds) override {
        // Waits of zero seconds are let through without a snapshot, so the number of snapshots is
        // the number of real pauses.
        if (seconds > 0) {
            std::string rows;
            // Six rows of 30 columns are exactly the window with its frame. No line break follows
            // the last row, to match the literal in the test.
            for (int r = 10; r <= 15; ++r) rows += scenario_.text(r, 25, 30) + (r < 15 ? "\n" : "");
            snapshots.push_back(rows);
        }
        // The wait still reaches the scenario's backend, which adds it up for total_waited.
        inner_.wait(seconds);
    }

private:
    const test::Scenario& scenario_;
};

class ClozeText : public ::testing::Test {
protected:
    test::ClozeScenario cloze;
};

TEST_F(ClozeText, ExampleFileGivesItsLinesDefinitionsAndGaps) {
    const std::string file = crlf_lines({"#Tiere im Haus", "Der @01 bellt, die Katze ~02.", "@01|Katze|@Hund |Maus|",
                                         "~02|miaut|schnurrt|"});
    SnapshotOnWait watcher(cloze.scenario.backend(), cloze.scenario);
    platform::install_backend(&watcher);
    ASSERT_EQ(cloze.load_and_prepare(file), test::Ending::Finished);
    // The watcher is a local object, so the scenario's own backend goes back in before the watcher
    // is destroyed.
    platform::install_backend(&cloze.scenario.backend());

    // The title line with # is not among the text lines, and the final line break leaves an empty
    // last line, which is held as one blank.
    EXPECT_EQ(shown_lines(), (std::vector<std::string>{"Der @01 bellt, die Katze ~02.", " "}));
    EXPECT_EQ(DefinitionCount, 2);
    // The second marker starts at 26 in the file. The first one, three characters long, gives way
    // to a gap of width 5, so the column is 26 - 3 + 5 + 2 = 30. Width is the longest alternative
    // without its @: "Katze" gives 5, "schnurrt" 8.
    EXPECT_EQ(gaps(), (std::vector<Gap>{{1, 7, 1, 1, 5}, {1, 30, 2, 2, 8}}));
    EXPECT_EQ(std::vector<std::string>(ChoiceAlternatives[1].begin(), ChoiceAlternatives[1].end()),
              padded({"Katze", "@Hund", "Maus", ""}));
    EXPECT_EQ(std::vector<std::string>(FreeAlternatives[2].begin(), FreeAlternatives[2].end()),
              padded({"miaut", "schnurrt", ""}));
    EXPECT_EQ(ChoiceWidth[1], 5);
    EXPECT_EQ(FreeWidth[2], 8);
    EXPECT_TRUE(FormatFault.text.empty());
    for (int g = 1; g <= 2; ++g) EXPECT_EQ(GapTable[static_cast<std::size_t>(g)].status, 0);

    // The loader's window, then the preparation's: title and empty bar.
    ASSERT_EQ(watcher.snapshots.size(), 2u);
    EXPECT_EQ(watcher.snapshots[1],
              "┌────────────────────────────┐\n"
              "│                            │\n"
              "│      Bereite Text vor      │\n"
              "│                            │\n"
              "│ ░░░░░░░░░░░░░░░░░░░░░░░░░░ │\n"
              "└────────────────────────────┘");
    EXPECT_EQ(cloze.scenario.backend().total_waited(), 1.0) << "half a second for loading, half for preparing";
    EXPECT_TRUE(cloze.scenario.image_files().empty()) << "the window is closed";
}

TEST_F(ClozeText, LinesAndDefinitionsAsTheFormatReadsThem) {
    // One file with everything expected of it. The defaults describe a text without definitions:
    // choice definition 1 must then be empty and have width 0.
    struct Case {
        std::string what;
        std::string file;
        std::vector<std::string> lines;
        std::vector<Gap> gaps;
        bool free = false;  // which table the alternatives below are in
        int definition = 1;
        std::vector<std::string> alternatives;
        int width = 0;
    };
    // The expected lines carry the running gap number in place of the definition number: "~03" as
    // the first gap becomes "~01", while its definition stays 3. With a number defined twice, the
    // second definition overwrites slots 1 and 2 and empties slot 3, but "Pferd" in slot 4 stays.
    // "Mücke" is split into two literals because the c after the hex escape would otherwise be
    // read as another hex digit.
    const std::vector<Case> cases = {
        {"no final line break, no blank line", "Der @01 bellt.\r\n@01|Hund|Katze|", {"Der @01 bellt."}, {{1, 7, 1, 1, 5}},
         false, 1, {"Hund", "Katze", ""}, 5},
        {"an empty middle line is one blank", "Eins\r\n\r\nZwei", {"Eins", " ", "Zwei"}, {}, false, 1, {}, 0},
        {"@1|a|b| is a text line with a gap of definition 1", crlf_lines({"Anfang", "@1|a|b|", "@01|x|@yy|"}),
         {"Anfang", "@01a|b|", " "}, {{2, 3, 1, 1, 2}}, false, 1, {"x", "@yy", ""}, 2},
        {"text after the last | is ignored", crlf_lines({"Der @01.", "@01|Hund|Katze"}), {"Der @01.", " "},
         {{1, 7, 1, 1, 4}}, false, 1, {"Hund", ""}, 4},
        {"an empty field is one blank", crlf_lines({"Der @01.", "@01|Hund||Katze|"}), {"Der @01.", " "},
         {{1, 7, 1, 1, 5}}, false, 1, {"Hund", " ", "Katze", ""}, 5},
        {"twelve fields keep the first ten", crlf_lines({"Ein ~03.", "~03|a|b|c|d|e|f|g|h|i|jj|k|l|"}),
         {"Ein ~01.", " "}, {{1, 7, 2, 3, 2}}, true, 3, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "jj"}, 2},
        {"@ Katze: the right alternative keeps its blank", crlf_lines({"Die @01.", "@01|Hund|@ Katze|"}),
         {"Die @01.", " "}, {{1, 7, 1, 1, 6}}, false, 1, {"Hund", "@ Katze", ""}, 6},
        {"a number defined twice: slot by slot, the larger width",
         crlf_lines({"Das @01.", "@01|Hund|Katze|Maus|Pferd|", "@01|Elefant|Ei|"}), {"Das @01.", " "}, {{1, 7, 1, 1, 7}},
         false, 1, {"Elefant", "Ei", "", "Pferd", ""}, 7},
        {"two gaps on one line, choice and free text of one number",
         crlf_lines({"Ein @01 und ein ~01 hier.", "@01|Hund|Katze|", "~01|Ei|"}), {"Ein @01 und ein ~02 hier.", " "},
         {{1, 7, 1, 1, 5}, {1, 21, 2, 1, 2}}, true, 1, {"Ei", ""}, 2},
        {"a first line shaped like a definition is text", crlf_lines({"@01|Hund|", "@01|Hund|Katze|"}),
         {"@01|Hund|", " "}, {{1, 3, 1, 1, 5}}, false, 1, {"Hund", "Katze", ""}, 5},
        {"a gap without definition takes no room", "Ein @07 Wort ~33 da.", {"Ein @01 Wort ~02 da."},
         {{1, 7, 1, 7, 0}, {1, 13, 2, 33, 0}}, false, 7, {}, 0},
        {"a marker after the 75th character is no gap", crlf_lines({std::string(75, 'x') + "@01 da", "@01|Ei|"}),
         {std::string(75, 'x') + "@01 da", " "}, {}, false, 1, {"Ei", ""}, 2},
        {"the 5-byte file", "Hallo", {test::cp("Dateilänge war kleiner 6 Zeichen - nicht geladen!"), " "}, {}, false, 1,
         {}, 0},
        {"a Windows code page file", "Die M\xfc" "cke @01.\r\n@01|s\xfc\xdf|@h\xe4\xdf" "lich|\r\n",
         {test::cp("Die Mücke @01."), " "}, {{1, 13, 1, 1, 7}}, false, 1, {test::cp("süß"), test::cp("@häßlich"), ""}, 7},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(cloze.load_and_prepare(c.file), test::Ending::Finished) << c.what;
        EXPECT_TRUE(FormatFault.text.empty()) << c.what << ": " << FormatFault.text;
        EXPECT_EQ(shown_lines(), c.lines) << c.what;
        EXPECT_EQ(gaps(), c.gaps) << c.what;
        // An empty list of alternatives is compared as well. The case with the empty middle line
        // follows one that filled definition 1, so it fails if a load does not clear the table
        // first.
        const Alternatives& table = (c.free ? FreeAlternatives : ChoiceAlternatives)[static_cast<std::size_t>(c.definition)];
        EXPECT_EQ(std::vector<std::string>(table.begin(), table.end()), padded(c.alternatives)) << c.what;
        EXPECT_EQ((c.free ? FreeWidth : ChoiceWidth)[static_cast<std::size_t>(c.definition)], c.width) << c.what;
    }
}

// gaps choice gaps, four to a line, all of definition 1 ("Ei").
std::string many_gaps(int gaps) {
    std::string text;
    for (int g = 1; g <= gaps; ++g) text += "@01" + std::string(g % 4 == 0 || g == gaps ? "\r\n" : " ");
    return text + "@01|@Ei|\r\n";
}

TEST_F(ClozeText, LimitsOfTheFormatAreFoundWithTheirLine) {
    struct Case {
        std::string what;
        std::string file;
        int line;           // 0: within the format
        std::string fault;  // UTF-8
    };
    const std::string seventy(70, 'x');
    // Most limits are tested on both sides. The gap's width counts for a line, not its marker: 70
    // characters and "abcde" make 75 columns and pass, "abcdef" makes 76. The @ of a right answer
    // does not count towards its length, so "@" with 71 characters behind it is reported as 71.
    // The line of a fault is the line in the file, definitions included.
    const std::vector<Case> cases = {
        {"definition number 50", crlf_lines({"Ein @50.", "@50|a|"}), 0, ""},
        {"definition number 51", crlf_lines({"Ein @50.", "@51|a|"}), 2, "Lückennummer 51 - erlaubt sind 0 bis 50."},
        {"a negative definition number", crlf_lines({"Ein Text.", "~-1|a|"}), 2, "Lückennummer -1 - erlaubt sind 0 bis 50."},
        {"a gap of number 77", crlf_lines({"Eins", "Ein @77."}), 2, "Lückennummer 77 - erlaubt sind 0 bis 50."},
        {"99 text lines", numbered_lines(99, false), 0, ""},
        // The blank line a final line break gives is no line a teacher sees.
        {"99 text lines and the final line break", numbered_lines(99, true), 0, ""},
        {"100 text lines", numbered_lines(100, false), 100, "Mehr als 99 Textzeilen - erlaubt sind höchstens 99."},
        {"99 gaps", many_gaps(99), 0, ""},
        {"100 gaps", many_gaps(100), 25, "Mehr als 99 Lücken - erlaubt sind höchstens 99."},
        {"a line of 75 columns with its gap", crlf_lines({"Eins", seventy + "~01", "~01|abcde|"}), 0, ""},
        {"a line of 76 columns with its gap", crlf_lines({"Eins", seventy + "~01", "~01|abcdef|"}), 2,
         "Zeile mit Lücken ist 76 Spalten breit - erlaubt sind 75."},
        {"an answer of 70 characters", crlf_lines({"Eins", "@01|" + seventy + "|"}), 0, ""},
        {"an answer of 71 characters", crlf_lines({"Eins", "@01|a|@" + seventy + "x|"}), 2,
         "Antwort mit 71 Zeichen - erlaubt sind höchstens 70."},
        {"a free-text answer of 71 characters", crlf_lines({"Eins", "~01|" + seventy + "y|"}), 2,
         "Antwort mit 71 Zeichen - erlaubt sind höchstens 70."},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(cloze.load_and_prepare(c.file), test::Ending::Finished) << c.what;
        EXPECT_EQ(FormatFault.line, c.line) << c.what;
        EXPECT_EQ(FormatFault.text, test::cp(c.fault)) << c.what;
        // A fault leaves no half-read text behind: there are no lines, and the gap number is back
        // at its start value of 1.
        if (c.line != 0) {
            EXPECT_EQ(TextLineCount, 0) << c.what << ": the tables are empty";
            EXPECT_EQ(NextGapNumber, 1) << c.what;
        }
        EXPECT_TRUE(cloze.scenario.image_files().empty()) << c.what << ": the window is closed";
    }
}

}  // namespace
