/*
 * Checks what grade_result shows and logs for a number of items and a number of errors. Each case
 * runs it twice in one scenario: first without a key, so that it stops at its open window and the
 * lines can be read, then with ENTER, so that it returns and the log can be read. The expected
 * texts are UTF-8, and the log is compared as CP437 bytes. A last test pins the exact columns of
 * the window.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/grading.h"
#include "state/pupil_paths.h"
#include "screen/text.h"
#include "state/location.h"
#include "support/scenario.h"

namespace {

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Begins with a blank of its own, unlike kParts, which is why the expected lines with this label
// have two blanks after the total.
const std::string kTasks = " Aufgaben richtig gerechnet";
// Given in the plural; for a total of 1 the window is expected to say "Satzteil".
const std::string kParts = "Satzteilen richtig geschrieben";

// Anna is logged in, her log in the scenario's data folder.
void log_in_anna(const test::Scenario& scenario) {
    // The log path lies below this folder, so it is allowed before anything is logged.
    platform::allow_root(scenario.program_folder());
    PupilName = "Anna";
    LogFilePath = scenario.program_folder() + "\\ANNA.log";
    LoggingActive = 1;
    Location = "Einmaleins";
}

// The score window: rows 10..13, columns 7..72; its text lines k = 1, 2 are
// rows 11 and 12, the interior columns 8..71.
std::string window_line(const test::Scenario& scenario, int k) { return scenario.text(10 + k, 8, 64); }

// The whole record as written at 10:15:00 under "Einmaleins".
std::string record(const std::string& utf8_text) {
    // Converted before it is measured: in CP437 the ü of "ungenügend" is one byte, while in UTF-8
    // it would count as two and leave the padding a blank short. The text must fit into 48 bytes,
    // since the subtraction is unsigned.
    const std::string text = test::cp(utf8_text);
    return "10:15:00  Einmaleins       " + text + blanks(48 - text.size()) + "\r\n";
}

TEST(Grading, WindowLinesAndLogRecordForEachBound) {
    struct Case {
        int total, errors;
        std::string label, line1, comment, log;  // "" comment: line 2 blank; "" log: nothing logged
    };
    const std::string best = "Spitzenklasse - Besser geht es nicht!", good = "Super - Tolle Leistung!",
                      fair = "Prima - Weiter so!", pass = "Wenn wir noch etwas üben, wird es bestimmt besser. ",
                      poor = "Na ja - Da warst du wohl etwas unkonzentriert.",
                      fail = "Du musst aber noch üben! Oder hattest du keine Lust?";
    // The percentage is cut off, not rounded, and the grade follows the cut value: 8 of 12 is
    // 66.67, logged as 66% and "ausreichend", where 67% is already "befriedigend". The cases sit
    // on both sides of the bounds 92, 81, 67, 50 and 19. Totals of 9 and 10 do the same for the
    // smallest number of items that gets a grade.
    const std::vector<Case> cases = {
        {81, 6, kTasks, "Anna , du hast 75 von 81  Aufgaben richtig gerechnet.", best, " 75 von 81 richtig :  92% -> Sehr gut"},
        {81, 7, kTasks, "Anna , du hast 74 von 81  Aufgaben richtig gerechnet.", good, " 74 von 81 richtig :  91% -> gut"},
        {25, 2, kParts, "Anna , du hast 23 von 25 Satzteilen richtig geschrieben.", best, " 23 von 25 richtig :  92% -> Sehr gut"},
        {100, 19, kTasks, "Anna , du hast 81 von 100  Aufgaben richtig gerechnet.", good, " 81 von 100 richtig :  81% -> gut"},
        {12, 2, kTasks, "Anna , du hast 10 von 12  Aufgaben richtig gerechnet.", good, " 10 von 12 richtig :  83% -> gut"},
        {10, 2, kTasks, "Anna , du hast 8 von 10  Aufgaben richtig gerechnet.", fair, " 8 von 10 richtig :  80% -> befriedigend"},
        {100, 33, kParts, "Anna , du hast 67 von 100 Satzteilen richtig geschrieben.", fair, " 67 von 100 richtig :  67% -> befriedigend"},
        {12, 4, kTasks, "Anna , du hast 8 von 12  Aufgaben richtig gerechnet.", pass, " 8 von 12 richtig :  66% -> ausreichend"},
        {10, 5, kTasks, "Anna , du hast 5 von 10  Aufgaben richtig gerechnet.", pass, " 5 von 10 richtig :  50% -> ausreichend"},
        {100, 51, kTasks, "Anna , du hast 49 von 100  Aufgaben richtig gerechnet.", poor, " 49 von 100 richtig :  49% -> mangelhaft"},
        {100, 81, kTasks, "Anna , du hast 19 von 100  Aufgaben richtig gerechnet.", poor, " 19 von 100 richtig :  19% -> mangelhaft"},
        {16, 12, kParts, "Anna , du hast 4 von 16 Satzteilen richtig geschrieben.", poor, " 4 von 16 richtig :  25% -> mangelhaft"},
        {16, 13, kParts, "Anna , du hast 3 von 16 Satzteilen richtig geschrieben.", fail, " 3 von 16 richtig :  18% -> ungenügend"},
        // Too few items for a comment and a grade: the result is logged without one.
        {9, 0, kTasks, "Anna , du hast 9 von 9  Aufgaben richtig gerechnet.", "", " 9 von 9 richtig :  100%"},
        {9, 8, kTasks, "Anna , du hast 1 von 9  Aufgaben richtig gerechnet.", "", " 1 von 9 richtig :  11%"},
        {1, 1, kParts, "Anna , du hast 0 von 1 Satzteil richtig geschrieben.", "", " 0 von 1 richtig :  0%"},
        {2, 1, kParts, "Anna , du hast 1 von 2 Satzteilen richtig geschrieben.", "", " 1 von 2 richtig :  50%"},
        // A drill ended before its first answer has nothing finished, and logs nothing.
        {0, 0, kTasks, "Anna , du hast noch nichts fertig gemacht.", "", ""},
        {0, 0, kParts, "Anna , du hast noch nichts fertig gemacht.", "", ""},
        // More wrong first answers than tasks: none right, not fewer.
        {10, 14, kTasks, "Anna , du hast 0 von 10  Aufgaben richtig gerechnet.", fail, " 0 von 10 richtig :  0% -> ungenügend"},
        {3, 5, kTasks, "Anna , du hast 0 von 3  Aufgaben richtig gerechnet.", "", " 0 von 3 richtig :  0%"},
    };
    for (const Case& c : cases) {
        // A new scenario for each case, because the checks below expect to start without a log.
        test::Scenario scenario;
        log_in_anna(scenario);
        const std::string name = std::to_string(c.total) + " items, " + std::to_string(c.errors) + " errors";
        int total = c.total;

        // While it waits for its key.
        ASSERT_EQ(scenario.run([&] { grade_result(total, c.errors, c.label); }), test::Ending::ScriptExhausted) << name;
        // The score is worked out without touching the counter passed in: with 14 errors in 10
        // tasks the window says 0 right, yet total must still be 10.
        EXPECT_EQ(total, c.total) << name << ": the caller's counter";
        EXPECT_EQ(trimmed(window_line(scenario, 1)), c.line1) << name;
        if (c.comment.empty()) {
            EXPECT_EQ(window_line(scenario, 2), blanks(64)) << name;
        } else {
            // Both sides are trimmed, as the window centres its text and the "ausreichend" comment
            // ends in a blank.
            EXPECT_EQ(trimmed(window_line(scenario, 2)), trimmed(c.comment)) << name;
        }
        // The first run stopped at the key, so a record found here would have been written too
        // early.
        EXPECT_FALSE(scenario.exists("ANNA.log")) << name << ": logged only after the key";

        // The key closes the window and writes the record.
        scenario.key("Enter");
        int again = c.total;
        ASSERT_EQ(scenario.run([&] { grade_result(again, c.errors, c.label); }), test::Ending::Finished) << name;
        if (c.log.empty()) {
            EXPECT_FALSE(scenario.exists("ANNA.log")) << name;
        } else {
            // Compares the whole file, so it also proves that the two runs together left exactly
            // one record.
            EXPECT_EQ(scenario.read("ANNA.log"), record(c.log)) << name;
        }
        EXPECT_EQ(scenario.row(25), blanks(80)) << name << ": the hint line is left empty";
    }
}

// The example of the drills: both lines at their columns, the label's own
// leading blank giving two blanks before "Aufgaben".
TEST(Grading, LinesAreCentredInTheWindow) {
    test::Scenario scenario;
    log_in_anna(scenario);
    int total = 81;
    // No key is queued, so the call stops at its key and the window stays on the screen for the
    // checks.
    scenario.run([&] { grade_result(total, 5, kTasks); });
    // The interior is 64 wide and the odd blank goes to the right: this line has 53 characters,
    // leaving 5 + 6, and the comment below has 37, leaving 13 + 14. With the frame and the margins
    // of 6 and 8 each row comes to 80.
    EXPECT_EQ(scenario.row(11), blanks(6) + "│" + blanks(5) + "Anna , du hast 76 von 81  Aufgaben richtig gerechnet." +
                                    blanks(6) + "│" + blanks(8));
    EXPECT_EQ(scenario.row(12), blanks(6) + "│" + blanks(13) + "Spitzenklasse - Besser geht es nicht!" + blanks(14) + "│" +
                                    blanks(8));
    // CP437 codes of the upper left and lower right corner, which fix the window at rows 10 to 13
    // and columns 7 to 72.
    EXPECT_EQ(scenario.ch(10, 7), 218);
    EXPECT_EQ(scenario.ch(13, 72), 217);
}

}  // namespace
