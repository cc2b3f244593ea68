/*
 * Checks the animated explanations a pupil gets after a wrong answer in plus and minus up to 20,
 * by running them against a scripted keyboard and comparing the screen text. A test draws the
 * drill's screen, queues a number of keys and starts the explanation; it waits for a key five
 * times, so the number of queued keys decides at which step it stops and what can be read back.
 * Other tests let it run to its end and check the time waited and the restored screen. For the
 * typing and for the hint line, a recording backend notes the screen at every timed wait; the hint
 * check also covers the explanations up to 75.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "arithmetic/explanations.h"
#include "arithmetic/type_out.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "support/scenario.h"

namespace {

// One exercise together with the function that explains it, so that plus and minus go through the
// same helpers. The line is not computed from a and b: whoever adds a task must keep the two in
// step, with numbers right-aligned in two places and five blanks after the equals sign for the
// answer.
struct Task {
    void (*explain)(int, int);
    int a, b;
    std::string line;  // the task line as the drill writes it at row 5, column 9
};

const Task kPlus2And9{explain_plus_20, 2, 9, " 2 +  9 =     "};
const Task kMinus17And9{explain_minus_20, 17, 9, "17 -  9 =     "};

// The drill's screen after a wrong answer: the task frame, the task line,
// the answer as the line editor leaves it, and the count line of the tasks
// before.
void draw_wrong_answer(const Task& task) {
    // The order matters: the task line covers columns 9 to 22 and ends in blanks, so the answer at
    // columns 20 to 22 has to be written after it. The count line stands on row 5 too, where the
    // explanation puts its sentence about the split, so a leftover of it would show up in the
    // compared rows.
    clear_work_screen();
    draw_frame(3, 5, 7, 25);
    print_at(5, 9, task.line);
    print_at(5, 20, "15 ");
    print_at(5, 30, " 3 Aufgaben gerechnet. 1 Fehler");
}

// Rows 3 to 25 without their trailing blanks, each ending in a newline;
// the text starts with one so that the expected blocks line up.
std::string screen_rows(const test::Scenario& scenario) {
    std::string out = "\n";
    for (int r = 3; r <= 25; ++r) {
        // On an empty row find_last_not_of gives npos, and npos + 1 wraps round to 0, so the erase
        // takes the whole row and just the newline remains.
        std::string row = scenario.row(r);
        row.erase(row.find_last_not_of(' ') + 1);
        out += row + "\n";
    }
    return out;
}

// The screen while the explanation waits for its key number keys_given + 1.
std::string screen_at_wait(const Task& task, int keys_given) {
    test::Scenario scenario;
    // With n keys queued the explanation passes n waits and finds the script empty at the next
    // one. The numbers 0 to 4 therefore stop it at the first to fifth wait; with 5 it would run to
    // its end and the check for ScriptExhausted would fail.
    for (int i = 0; i < keys_given; ++i) scenario.key("x");
    draw_wrong_answer(task);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so cannot
    // stand in a function that returns a string.
    EXPECT_EQ(scenario.run([&] { task.explain(task.a, task.b); }), test::Ending::ScriptExhausted);
    return screen_rows(scenario);
}

// Follows 2 + 9 through its five waits. From 2 it takes 8 to reach ten, so 9 is split into 8 and
// 1: first 2 + 8 = 10, then 10 + 1 = 11. Each number n on the line owns the columns 4n - 3 to 4n -
// 1, which puts the block for 3 at column 9 and the mark after ten at column 40.
TEST(ExplainPlus20, TwoPlusNineStepByStep) {
    // The split of 9 into zwei Stücke: the arrow from the 9 of the task runs
    // through the frame to the list of the eight splits.
    EXPECT_EQ(screen_at_wait(kPlus2And9, 0), R"(
    ┌───────────────────┐
    │                   │                                        9 = 1 + 8
    │    2 +  9 =       │    9 teilt man in zwei Stücke          9 = 2 + 7
    │         └─────────────────────────────────────────────>    9 = 3 + 6
    └───────────────────┘                                        9 = 4 + 5
                                                                 9 = 5 + 4
                                                                 9 = 6 + 3
                                                                 9 = 7 + 2
                                                                 9 = 8 + 1




 1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20
 ║               │                   ║                   │                   ║
─║───┴───┴───┴───│───┴───┴───┴───┴───║───┴───┴───┴───┴───│───┴───┴───┴───┴───║

███ ███




   Beliebige Taste drücken
)");

    // Second wait: the first step stands without its result and row 22 is still empty, so the
    // pupil can work it out before the next key shows the 10 and the blocks.
    EXPECT_EQ(screen_at_wait(kPlus2And9, 1), R"(
    ┌───────────────────┐
    │                   │                                        9 = 1 + 8
    │    2 +  9 =       │    9 teilt man in zwei Stücke          9 = 2 + 7
    │         └─────────────────────────────────────────────>    9 = 3 + 6
    └───────────────────┘                                        9 = 4 + 5
                                                                 9 = 5 + 4
         2 +  8 =            Erst wird bis zehn zugezählt        9 = 6 + 3
                                                                 9 = 7 + 2
                                                                 9 = 8 + 1




 1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20
 ║               │                   ║                   │                   ║
─║───┴───┴───┴───│───┴───┴───┴───┴───║───┴───┴───┴───┴───│───┴───┴───┴───┴───║

███ ███




   Beliebige Taste drücken
)");

    // Up to ten: the sentence and the arrow are gone, the frame is whole
    // again, eight numbered blocks fill 3 to 10 and the ten is marked.
    EXPECT_EQ(screen_at_wait(kPlus2And9, 2), R"(
    ┌───────────────────┐
    │                   │                                        9 = 1 + 8
    │    2 +  9 =       │                                        9 = 2 + 7
    │                   │                                        9 = 3 + 6
    └───────────────────┘                                        9 = 4 + 5
                                                                 9 = 5 + 4
         2 +  8 = 10         Erst wird bis zehn zugezählt        9 = 6 + 3
                                                                 9 = 7 + 2
                                                                 9 = 8 + 1




 1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20
 ║               │                   ║                   │                   ║
─║───┴───┴───┴───│───┴───┴───┴───┴───║───┴───┴───┴───┴───│───┴───┴───┴───┴───║

███ ███
                                       │
        █1█ █2█ █3█ █4█ █5█ █6█ █7█ █8█│
                                       │

   Beliebige Taste drücken
)");

    // The rest: the connector leads from 9 = 8 + 1 back under the 9.
    EXPECT_EQ(screen_at_wait(kPlus2And9, 3), R"(
    ┌───────────────────┐
    │                   │                                        9 = 1 + 8
    │    2 +  9 =       │                                        9 = 2 + 7
    │                   │                                        9 = 3 + 6
    └───────────────────┘                                        9 = 4 + 5
                                                                 9 = 5 + 4
         2 +  8 = 10         Erst wird bis zehn zugezählt        9 = 6 + 3
                                                                 9 = 7 + 2
        10 +  1 =            Dann wird der Rest zugezählt        9 = 8 + 1 ─┐
                                                                            │
              ^                                                             │
              └─────────────────────────────────────────────────────────────┘

 1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20
 ║               │                   ║                   │                   ║
─║───┴───┴───┴───│───┴───┴───┴───┴───║───┴───┴───┴───┴───│───┴───┴───┴───┴───║

███ ███
                                       │
        █1█ █2█ █3█ █4█ █5█ █6█ █7█ █8█│
                                       │

   Beliebige Taste drücken
)");

    // Fifth wait: the connector is gone again, the rest is one block numbered 1 right of the mark,
    // at columns 41 to 43 for the number 11, and the second equation has its result.
    EXPECT_EQ(screen_at_wait(kPlus2And9, 4), R"(
    ┌───────────────────┐
    │                   │                                        9 = 1 + 8
    │    2 +  9 =       │                                        9 = 2 + 7
    │                   │                                        9 = 3 + 6
    └───────────────────┘                                        9 = 4 + 5
                                                                 9 = 5 + 4
         2 +  8 = 10         Erst wird bis zehn zugezählt        9 = 6 + 3
                                                                 9 = 7 + 2
        10 +  1 = 11         Dann wird der Rest zugezählt        9 = 8 + 1




 1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20
 ║               │                   ║                   │                   ║
─║───┴───┴───┴───│───┴───┴───┴───┴───║───┴───┴───┴───┴───│───┴───┴───┴───┴───║

███ ███
                                       │
        █1█ █2█ █3█ █4█ █5█ █6█ █7█ █8█│█1█
                                       │

   Beliebige Taste drücken
)");
}

// Compares the third to fifth waits, where taking away differs most from adding. 17 is 7 above
// ten, so 9 is split into 7 and 2. The blocks are numbered in the order they are taken away, so
// they read from right to left: 1 stands under 17 at column 65 and 7 under 11 at column 41.
TEST(ExplainMinus20, SeventeenMinusNineStepByStep) {
    // Down to ten: seven blocks numbered from 17 down to 11.
    EXPECT_EQ(screen_at_wait(kMinus17And9, 2), R"(
    ┌───────────────────┐
    │                   │                                        9 = 1 + 8
    │   17 -  9 =       │                                        9 = 2 + 7
    │                   │                                        9 = 3 + 6
    └───────────────────┘                                        9 = 4 + 5
                                                                 9 = 5 + 4
        17 -  7 = 10         Erst wird bis zehn abgezogen        9 = 6 + 3
                                                                 9 = 7 + 2
                                                                 9 = 8 + 1




 1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20
 ║               │                   ║                   │                   ║
─║───┴───┴───┴───│───┴───┴───┴───┴───║───┴───┴───┴───┴───│───┴───┴───┴───┴───║

███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███
                                       │
                                       │█7█ █6█ █5█ █4█ █3█ █2█ █1█
                                       │

   Beliebige Taste drücken
)");

    EXPECT_EQ(screen_at_wait(kMinus17And9, 3), R"(
    ┌───────────────────┐
    │                   │                                        9 = 1 + 8
    │   17 -  9 =       │                                        9 = 2 + 7
    │                   │                                        9 = 3 + 6
    └───────────────────┘                                        9 = 4 + 5
                                                                 9 = 5 + 4
        17 -  7 = 10         Erst wird bis zehn abgezogen        9 = 6 + 3
                                                                 9 = 7 + 2 ─┐
        10 -  2 =            Dann wird der Rest abgezogen        9 = 8 + 1  │
                                                                            │
              ^                                                             │
              └─────────────────────────────────────────────────────────────┘

 1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20
 ║               │                   ║                   │                   ║
─║───┴───┴───┴───│───┴───┴───┴───┴───║───┴───┴───┴───┴───│───┴───┴───┴───┴───║

███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███
                                       │
                                       │█7█ █6█ █5█ █4█ █3█ █2█ █1█
                                       │

   Beliebige Taste drücken
)");

    // The rest under 10 and 9; the result is 8.
    EXPECT_EQ(screen_at_wait(kMinus17And9, 4), R"(
    ┌───────────────────┐
    │                   │                                        9 = 1 + 8
    │   17 -  9 =       │                                        9 = 2 + 7
    │                   │                                        9 = 3 + 6
    └───────────────────┘                                        9 = 4 + 5
                                                                 9 = 5 + 4
        17 -  7 = 10         Erst wird bis zehn abgezogen        9 = 6 + 3
                                                                 9 = 7 + 2
        10 -  2 =  8         Dann wird der Rest abgezogen        9 = 8 + 1




 1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20
 ║               │                   ║                   │                   ║
─║───┴───┴───┴───│───┴───┴───┴───┴───║───┴───┴───┴───┴───│───┴───┴───┴───┴───║

███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███ ███
                                       │
                                █2█ █1█│█7█ █6█ █5█ █4█ █3█ █2█ █1█
                                       │

   Beliebige Taste drücken
)");
}

// The smallest split: the list has b - 1 lines, so for 2 it is the single line on row 4. Split k
// stands on row 3 + k, which makes this the longest way down for the connector, from row 4 to its
// corner on row 14.
TEST(Explain20, SplitOfTwoHasOneLineAndTheConnectorStartsOnRowFour) {
    test::Scenario scenario;
    // Three keys stop the explanation at its fourth wait, the one at which the connector is on the
    // screen.
    scenario.key("x").key("x").key("x");
    draw_wrong_answer({explain_plus_20, 9, 2, " 9 +  2 =     "});
    scenario.run([] { explain_plus_20(9, 2); });
    EXPECT_EQ(scenario.text(4, 65, 13), " 2 = 1 + 1 ─┐");
    for (int r = 5; r <= 13; ++r) {
        // Columns 65 to 76 have to be blank below the single split; the connector's vertical line
        // runs beside them at column 77.
        EXPECT_EQ(scenario.text(r, 65, 12), std::string(12, ' ')) << "row " << r;
        EXPECT_EQ(scenario.ch(r, 77), 179) << "row " << r;  // │
    }
    EXPECT_EQ(scenario.ch(14, 77), 217);  // ┘
}

// Each case: the blocks of row 22 and the two equations at the last wait;
// then, after the five keys (ESC too leaves the explanation running to its
// end), the time waited and the screen as the drill had it, without the
// answer and the count line.
TEST(Explain20, BlocksEquationsPaceAndCleanUp) {
    struct Case {
        Task task;
        // The expected row 22 without trailing blanks, then the equations on rows 9 and 11. The
        // leading blanks of the blocks count: for 7 + 5 there are 28, as the first block belongs
        // to 8 and starts at column 29.
        std::string blocks, first, second;
        // Seconds of animation over the whole run. For 2 + 9 that is 0.10 for the bar of 2, 5.46
        // for the 91 letters and 0.90 for nine numbered blocks, 6.46 in all; waiting for keys adds
        // nothing.
        double waited;
    };
    // Waited: 0.05 s per block of a, 0.06 s per typed letter (the sentence
    // about b is 35 letters, each step sentence 28), 0.1 s per numbered block.
    const std::vector<Case> cases = {
        {kPlus2And9, "        █1█ █2█ █3█ █4█ █5█ █6█ █7█ █8█│█1█", " 2 +  8 = 10", "10 +  1 = 11",
         2 * 0.05 + 91 * 0.06 + 9 * 0.1},
        {{explain_plus_20, 9, 2, " 9 +  2 =     "}, "                                    █1█│█1█", " 9 +  1 = 10",
         "10 +  1 = 11", 9 * 0.05 + 91 * 0.06 + 2 * 0.1},
        {{explain_plus_20, 7, 5, " 7 +  5 =     "}, "                            █1█ █2█ █3█│█1█ █2█", " 7 +  3 = 10",
         "10 +  2 = 12", 7 * 0.05 + 91 * 0.06 + 5 * 0.1},
        {kMinus17And9, "                                █2█ █1█│█7█ █6█ █5█ █4█ █3█ █2█ █1█", "17 -  7 = 10",
         "10 -  2 =  8", 17 * 0.05 + 91 * 0.06 + 9 * 0.1},
        {{explain_minus_20, 11, 2, "11 -  2 =     "}, "                                    █1█│█1█", "11 -  1 = 10",
         "10 -  1 =  9", 11 * 0.05 + 91 * 0.06 + 2 * 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task.line);
        const auto explain = [&] { c.task.explain(c.task.a, c.task.b); };
        {
            // The inner block ends the first scenario before the second begins, so the run to the
            // end starts with a screen, a script and a waiting time of its own.
            test::Scenario scenario;
            for (int i = 0; i < 4; ++i) scenario.key("x");
            draw_wrong_answer(c.task);
            scenario.run(explain);
            std::string blocks = scenario.row(22);
            blocks.erase(blocks.find_last_not_of(' ') + 1);
            EXPECT_EQ(blocks, c.blocks);
            EXPECT_EQ(scenario.text(9, 9, 12), c.first);
            EXPECT_EQ(scenario.text(11, 9, 12), c.second);
        }
        test::Scenario scenario;
        for (int i = 0; i < 5; ++i) scenario.key("ESC");
        draw_wrong_answer(c.task);
        EXPECT_EQ(scenario.run(explain), test::Ending::Finished);
        // Together with the Finished above, no step left means that the explanation took exactly
        // five keys: with fewer waits some would remain, with more the script would have run out.
        EXPECT_EQ(scenario.backend().steps_left(), 0u);
        // The total is a sum of many small steps that binary fractions cannot hold exactly, hence
        // a tolerance instead of equality.
        EXPECT_NEAR(scenario.backend().total_waited(), c.waited, 1e-9);
        // Rows 3 to 7 are the frame with the bare task line, whose trailing blanks show that the
        // answer was wiped. The 18 newlines are the empty rows 8 to 25, the hint line among them.
        EXPECT_EQ(screen_rows(scenario), "\n"
                                         "    ┌───────────────────┐\n"
                                         "    │                   │\n"
                                         "    │   " + c.task.line + "  │\n"
                                         "    │                   │\n"
                                         "    └───────────────────┘\n" +
                                             std::string(18, '\n'));
        EXPECT_EQ(scenario.ch(6, 25), 179);  // the frame's right edge, which the arrow crossed
    }
}

// Records what stands at one place of the screen each time the program waits.
class RecordingBackend : public platform::HeadlessBackend {
public:
    // Keeps a reference to the scenario to read the screen through it, so the scenario must
    // outlive the recorder; the tests declare it first for that reason.
    RecordingBackend(const test::Scenario& scenario, int row, int col, int length)
        : scenario_(scenario), row_(row), col_(col), length_(length) {}
    void wait(double seconds) override {
        // Noted before the call is passed on, so an entry shows the screen as it stood when the
        // wait began. Passing it on keeps the headless backend's own handling of the wait.
        waits.emplace_back(seconds, scenario_.text(row_, col_, length_));
        HeadlessBackend::wait(seconds);
    }
    std::vector<std::pair<double, std::string>> waits;

private:
    const test::Scenario& scenario_;
    int row_, col_, length_;
};

// Types over a row of x to make every write visible. A blank replaces its x and costs a wait like
// a letter, as the third entry shows, and the sixth x must survive because the text has five
// characters.
TEST(TypeOutText, GrowsOneLetterPerWaitAndBlanksTakeTheirTurn) {
    test::Scenario scenario;
    RecordingBackend recorder(scenario, 9, 30, 6);
    platform::install_backend(&recorder);
    print_at(9, 30, "xxxxxx");
    type_out_text(9, 30, "ab c ");
    // The recorder is destroyed before the scenario, so the scenario's backend has to be put back
    // while both still exist.
    platform::install_backend(&scenario.backend());
    const std::vector<std::pair<double, std::string>> expected = {
        {0.06, "axxxxx"}, {0.06, "abxxxx"}, {0.06, "ab xxx"}, {0.06, "ab cxx"}, {0.06, "ab c x"}};
    // Compares the seconds exactly, which works here because each entry is one single wait and not
    // a sum.
    EXPECT_EQ(recorder.waits, expected);
}

// The drill leaves its answer hint on the hint line. Before the first
// sentence is typed, and up to 75 before the first bar, the explanation
// clears it: no ESC is offered where ESC does nothing.
TEST(ExplainHint, HintLineIsEmptyWhileTheExplanationsAnimate) {
    struct Case {
        Task task;
        // Up to 20 the bar of a is drawn with one wait per block while the hint may still stand,
        // so 2 + 9 skips two waits and 17 - 9 skips seventeen. Up to 75 the row must be empty from
        // the very first wait.
        int bar_waits;  // waits before the hint is cleared: the first bar up to 20
    };
    const std::vector<Case> cases = {
        {kPlus2And9, 2},
        {kMinus17And9, 17},
        {{explain_plus_75, 47, 28, "47 + 28 =     "}, 0},
        {{explain_minus_75, 57, 28, "57 - 28 =     "}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task.line);
        test::Scenario scenario;
        // Watches the whole of row 25. The prompt for a key appears there as well, so the check
        // also demands that it is cleared before the next timed step begins.
        RecordingBackend recorder(scenario, 25, 1, 80);
        platform::install_backend(&recorder);
        // The keys go to the recorder and not to the scenario, since the recorder is the installed
        // backend during the run. Five are enough for both kinds: the explanations up to 20 take
        // all of them, those up to 75 take four.
        for (int i = 0; i < 5; ++i) recorder.add_key({27, 0}, "ESC");
        draw_wrong_answer(c.task);
        show_hint_line("[ENTER] beendet Eingabe   [ESC] beendet Programm");
        c.task.explain(c.task.a, c.task.b);
        platform::install_backend(&scenario.backend());

        // Without this check a run with too few waits would skip the loop below and pass without
        // having compared anything.
        ASSERT_GT(recorder.waits.size(), static_cast<std::size_t>(c.bar_waits));
        // The index counts from 0, so starting at bar_waits leaves out just the bar: for 2 + 9
        // entries 0 and 1 are skipped and entry 2, the first typed letter, is the first one
        // compared.
        for (std::size_t i = static_cast<std::size_t>(c.bar_waits); i < recorder.waits.size(); ++i)
            ASSERT_EQ(recorder.waits[i].second, std::string(80, ' ')) << "wait " << i + 1;
    }
}

}  // namespace
