#include <gtest/gtest.h>

#include <set>

#include "arithmetic/times_table_drill.h"
#include "arithmetic/times_table_grid.h"
#include "arithmetic/times_table_tasks.h"
#include "platform/files.h"
#include "state/pupil_paths.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "state/location.h"
#include "support/drill_pupil.h"
#include "support/scenario.h"

namespace {

using test::Prompt;
using test::Task;

// Rows from..to, the first width columns of each, trailing blanks dropped,
// each row ending in "\n".
std::string block(const test::Scenario& scenario, int from, int to, int width = 80) {
    std::string text;
    for (int r = from; r <= to; ++r) {
        std::string row = scenario.text(r, 1, width);
        row.erase(row.find_last_not_of(' ') + 1);
        text += row + "\n";
    }
    return text;
}

const std::string kEmptyGridAndFrame =
    "   ║ 1│ 2│ 3│ 4│ 5│ 6│ 7│ 8│ 9│\n"
    "═══╬═══════════════════════════\n"
    "  1║  │  │  │  │  │  │  │  │  │                   ┌───────────────────┐\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤                   │                   │\n"
    "  2║  │  │  │  │  │  │  │  │  │                   │                   │\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤                   │                   │\n"
    "  3║  │  │  │  │  │  │  │  │  │                   └───────────────────┘\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  4║  │  │  │  │  │  │  │  │  │\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  5║  │  │  │  │  │  │  │  │  │\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  6║  │  │  │  │  │  │  │  │  │\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  7║  │  │  │  │  │  │  │  │  │\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  8║  │  │  │  │  │  │  │  │  │\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  9║  │  │  │  │  │  │  │  │  │\n"
    "───║──┴──┴──┴──┴──┴──┴──┴──┴──┘\n";

const std::string kCompleteTable =
    "   ║ 1│ 2│ 3│ 4│ 5│ 6│ 7│ 8│ 9│\n"
    "═══╬═══════════════════════════\n"
    "  1║ 1│ 2│ 3│ 4│ 5│ 6│ 7│ 8│ 9│\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  2║ 2│ 4│ 6│ 8│10│12│14│16│18│\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  3║ 3│ 6│ 9│12│15│18│21│24│27│\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  4║ 4│ 8│12│16│20│24│28│32│36│\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  5║ 5│10│15│20│25│30│35│40│45│\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  6║ 6│12│18│24│30│36│42│48│54│\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  7║ 7│14│21│28│35│42│49│56│63│\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  8║ 8│16│24│32│40│48│56│64│72│\n"
    "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
    "  9║ 9│18│27│36│45│54│63│72│81│\n"
    "───║──┴──┴──┴──┴──┴──┴──┴──┴──┘\n";

// The two characters of the grid cell of task a × b.
std::string cell(const test::Scenario& scenario, int a, int b) { return scenario.text(2 * a + 4, 3 * b + 2, 2); }

int marked_cells(const test::Scenario& scenario) {
    int marks = 0;
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; b <= 9; ++b) marks += cell(scenario, a, b) == "XX";
    return marks;
}

// Row 20 from column 50, where the line starts with the blank of its number.
std::string progress_line(const test::Scenario& scenario) {
    std::string line = scenario.text(20, 50, 30);
    return line.erase(line.find_last_not_of(' ') + 1);
}

// One log record at the given time under "Einmaleins".
std::string record(const std::string& time, const std::string& utf8_text) {
    const std::string text = test::cp(utf8_text);
    return time + "  Einmaleins       " + text + std::string(48 - text.size(), ' ') + "\r\n";
}

std::string records(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::string log;
    for (const auto& [time, text] : lines) log += record(time, text);
    return log;
}

// The drill on a screen with a pupil in front of it; ANNA is logged in.
struct Drill {
    test::Scenario scenario;
    test::DrillPupil pupil;

    Drill() {
        reset_times_table_drill();
        platform::install_backend(&pupil);
        scenario.logged_in_as("ANNA");
    }

    test::Ending run() { return scenario.run(run_times_table_drill); }
    std::string log() const { return scenario.exists("ANNA.log") ? scenario.read("ANNA.log") : ""; }
    // The first line of the score window while it waits for its key.
    std::string score_line() const { return trimmed(scenario.text(11, 8, 64)); }
};

TEST(TimesTableTasks, StepOnRuleRunsDownTheColumnThenToTheNext) {
    struct Case {
        std::string name;
        std::vector<Task> solved;
        Task start, expected;
    };
    std::vector<Task> all_but_5_2;
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; b <= 9; ++b)
            if (!(a == 5 && b == 2)) all_but_5_2.push_back({a, b});
    const std::vector<Case> cases = {
        {"unsolved start cell", {{5, 7}}, {4, 7}, {4, 7}},
        {"a steps on first", {{4, 7}}, {4, 7}, {5, 7}},
        {"a wraps to 1 and b steps on", {{9, 3}}, {9, 3}, {1, 4}},
        {"9 x 9 wraps to 1 x 1", {{9, 9}}, {9, 9}, {1, 1}},
        {"several solved in a run", {{8, 9}, {9, 9}, {1, 1}, {2, 1}}, {8, 9}, {3, 1}},
        {"once round the table to the last one", all_but_5_2, {6, 2}, {5, 2}},
    };
    for (const Case& c : cases) {
        reset_times_table_drill();
        for (const Task& t : c.solved) TimesTableCells[t.a][t.b] = t.a * t.b;
        Task at = c.start;
        step_to_unsolved(at.a, at.b);
        EXPECT_EQ(at, c.expected) << c.name;
    }
}

TEST(TimesTableScreen, GridFrameAndRowHelpStandAtTheirColumns) {
    test::Scenario scenario;
    scenario.run([&] { draw_times_table_grid(); });
    EXPECT_EQ(block(scenario, 4, 23), kEmptyGridAndFrame);
    EXPECT_EQ(block(scenario, 2, 3) + block(scenario, 24, 24), "\n\n\n");

    scenario.run([&] {
        print_at(20, 50, " 4 von 81 Aufgaben gelöst!"_cp);
        show_row_help(7);
    });
    EXPECT_EQ(block(scenario, 4, 23),
              "   ║ 1│ 2│ 3│ 4│ 5│ 6│ 7│ 8│ 9│    7er-Reihe\n"
              "═══╬═══════════════════════════   ────────────\n"
              "  1║  │  │  │  │  │  │  │  │  │    1 * 7 = 7      ┌───────────────────┐\n"
              "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤                   │                   │\n"
              "  2║  │  │  │  │  │  │  │  │  │    2 * 7 = 14     │                   │\n"
              "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤                   │                   │\n"
              "  3║  │  │  │  │  │  │  │  │  │    3 * 7 = 21     └───────────────────┘\n"
              "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
              "  4║  │  │  │  │  │  │  │  │  │    4 * 7 = 28          Falsch!\n"
              "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
              "  5║  │  │  │  │  │  │  │  │  │    5 * 7 = 35     Schau dir die 7er-Reihe\n"
              "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤                   noch mal an und versuch\n"
              "  6║  │  │  │  │  │  │  │  │  │    6 * 7 = 42     es erneut.\n"
              "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
              "  7║  │  │  │  │  │  │  │  │  │    7 * 7 = 49\n"
              "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
              "  8║  │  │  │  │  │  │  │  │  │    8 * 7 = 56     4 von 81 Aufgaben gelöst!\n"
              "───║──┼──┼──┼──┼──┼──┼──┼──┼──┤\n"
              "  9║  │  │  │  │  │  │  │  │  │    9 * 7 = 63\n"
              "───║──┴──┴──┴──┴──┴──┴──┴──┴──┘\n");

    // The help goes, the progress line stays.
    scenario.run([&] { clear_row_help(); });
    std::string with_progress = kEmptyGridAndFrame;
    const std::string row8 = "  8║  │  │  │  │  │  │  │  │  │\n";
    with_progress.replace(with_progress.find(row8), row8.size(),
                          "  8║  │  │  │  │  │  │  │  │  │" + std::string(19, ' ') + "4 von 81 Aufgaben gelöst!\n");
    EXPECT_EQ(block(scenario, 4, 23), with_progress);
}

// Every task once, each solved cell flashing and marked, the complete
// table at the end, 81 of 81 graded and logged.
TEST(TimesTableDrill, PupilWhoIsAlwaysRightMeetsEveryTaskOnce) {
    Drill drill;
    std::vector<std::string> any_key_screens, score_lines;
    drill.pupil.observe = [&](Prompt prompt, int nth) {
        if (prompt == Prompt::Answer) {
            EXPECT_EQ(marked_cells(drill.scenario), nth - 1) << "task " << nth;
            const Task task = drill.pupil.asked.back();
            EXPECT_EQ(cell(drill.scenario, task.a, task.b), "  ") << "task " << nth << " is an unsolved one";
            EXPECT_EQ(drill.scenario.text(8, 55, 13), number_text(task.a) + " *" + number_text(task.b) + " =     ");
            if (nth > 1) {
                EXPECT_EQ(progress_line(drill.scenario), number_text(nth - 1) + " von 81 Aufgaben gelöst!");
            }
        }
        if (prompt == Prompt::AnyKey) {
            any_key_screens.push_back(block(drill.scenario, 4, 23, 33));
            score_lines.push_back(drill.score_line());
        }
    };
    ASSERT_EQ(drill.run(), test::Ending::Finished) << drill.scenario.last_step();

    EXPECT_EQ(drill.pupil.prompts(Prompt::Answer), 81);
    EXPECT_EQ(std::set<Task>(drill.pupil.asked.begin(), drill.pupil.asked.end()).size(), 81u);
    EXPECT_EQ(drill.pupil.prompts(Prompt::Confirm), 0);
    ASSERT_EQ(any_key_screens.size(), 2u) << "the complete table, then the score window";
    EXPECT_EQ(any_key_screens[0], kCompleteTable);
    EXPECT_EQ(score_lines[1], "ANNA , du hast 81 von 81  Aufgaben richtig gerechnet.");
    // Three flashes of 0.1 + 0.3 s per task, 1 s before and 3 s with the
    // complete table.
    EXPECT_NEAR(drill.pupil.total_waited(), 81 * 1.2 + 4, 1e-9);
    EXPECT_EQ(drill.log(), records({{"10:15:00", "Beginn"},
                                    {"10:16:41", " 81 von 81 richtig :  100% -> Sehr gut"},
                                    {"10:16:41", "Beendet -  0 von  81 falsch"}}));
    EXPECT_EQ(Location, "");
    EXPECT_EQ(block(drill.scenario, 2, 24), std::string(23, '\n')) << "the work screen is cleared";
}

TEST(TimesTableDrill, SolvedCellFlashesThreeTimesAndKeepsItsMark) {
    // The cell is seen at each wait of the first task.
    struct Waiting : test::DrillPupil {
        std::vector<std::pair<double, std::string>> seen;
        void wait(double seconds) override {
            if (asked.size() == 1) {
                const Task t = asked.front();
                seen.push_back({seconds, test::screen_bytes(2 * t.a + 4, 3 * t.b + 2, 2)});
            }
            HeadlessBackend::wait(seconds);
        }
    };
    test::Scenario scenario;
    reset_times_table_drill();
    Waiting pupil;
    platform::install_backend(&pupil);
    std::string cell_after;
    pupil.plan = [&](Prompt prompt, int) -> std::optional<std::vector<std::string>> {
        if (prompt != Prompt::AfterAnswer) return std::nullopt;
        cell_after = cell(scenario, pupil.asked[0].a, pupil.asked[0].b);
        return std::vector<std::string>{};
    };
    ASSERT_EQ(scenario.run(run_times_table_drill), test::Ending::ScriptExhausted);

    ASSERT_EQ(pupil.asked.size(), 1u);
    const int n = pupil.asked[0].a * pupil.asked[0].b;
    const std::string product = (n < 10 ? " " : "") + std::to_string(n);
    const std::vector<std::pair<double, std::string>> flashes = {
        {0.1, "  "}, {0.3, product}, {0.1, "  "}, {0.3, product}, {0.1, "  "}, {0.3, product}};
    EXPECT_EQ(pupil.seen, flashes);
    EXPECT_EQ(cell_after, "XX");
    EXPECT_EQ(scenario.text(12, 50, 30), std::string(30, ' ')) << "\"Richtig!\" is gone again";
    EXPECT_EQ(progress_line(scenario), " 1 von 81 Aufgaben gelöst!");
}

// A task answered wrong shows its row and is asked again; right at the
// second attempt it stays unsolved and comes back later. One error per
// presentation, however many wrong answers it gets.
TEST(TimesTableDrill, WrongAnswerShowsTheRowAndTheTaskComesBack) {
    Drill drill;
    // The first task: wrong, wrong, right; later wrong, right; then right.
    const std::vector<std::string> first_task = {"wrong", "wrong", "right", "wrong", "right", "right"};
    std::size_t first_task_prompts = 0;
    std::vector<std::string> help_rows, feedback_at_retry_right;
    drill.pupil.plan = [&](Prompt prompt, int) -> std::optional<std::vector<std::string>> {
        if (prompt != Prompt::Answer || drill.pupil.asked.back() != drill.pupil.asked.front()) return std::nullopt;
        return std::vector<std::string>{first_task.at(first_task_prompts++)};
    };
    drill.pupil.observe = [&](Prompt prompt, int nth) {
        const Task first = drill.pupil.asked.front();
        if (prompt == Prompt::AfterAnswer && nth == 1) {
            help_rows.push_back(drill.scenario.text(4, 35, 12));
            help_rows.push_back(drill.scenario.text(5, 35, 12));
            help_rows.push_back(drill.scenario.text(22, 35, 12));
            help_rows.push_back(drill.scenario.text(12, 56, 8));
            help_rows.push_back(drill.scenario.text(14, 51, 23));
            help_rows.push_back(drill.scenario.text(8, 64, 2));
        }
        if (prompt == Prompt::Answer && nth == 2) {
            EXPECT_EQ(drill.scenario.text(4, 35, 12), std::string(12, ' ')) << "help cleared before the retry";
            EXPECT_EQ(drill.scenario.text(12, 50, 30), std::string(30, ' '));
        }
        if (prompt == Prompt::AnyKey && nth == 1) {
            feedback_at_retry_right.push_back(drill.scenario.text(12, 56, 8));
            feedback_at_retry_right.push_back(cell(drill.scenario, first.a, first.b));
            feedback_at_retry_right.push_back(progress_line(drill.scenario));
        }
        if (prompt == Prompt::Answer && nth == 4) {
            EXPECT_EQ(drill.scenario.text(12, 50, 30), std::string(30, ' ')) << "\"Richtig!\" is gone";
        }
    };
    ASSERT_EQ(drill.run(), test::Ending::Finished) << drill.scenario.last_step();

    const Task first = drill.pupil.asked.front();
    const std::string b = number_text(first.b);
    EXPECT_EQ(help_rows, (std::vector<std::string>{fit_width(b + "er-Reihe", 12), "────────────",
                                                    fit_width(" 9 *" + b + " =" + number_text(9 * first.b), 12), "Falsch! ",
                                                    "Schau dir die" + b + "er-Reihe", "  "}));
    EXPECT_EQ(feedback_at_retry_right, (std::vector<std::string>{"Richtig!", "  ", ""}));

    ASSERT_GE(drill.pupil.asked.size(), 4u);
    EXPECT_EQ(drill.pupil.asked[1], first);
    EXPECT_EQ(drill.pupil.asked[2], first);
    EXPECT_EQ(first_task_prompts, first_task.size()) << "asked in three presentations";
    EXPECT_EQ(drill.pupil.asked.size(), 80 + first_task.size());
    EXPECT_EQ(std::set<Task>(drill.pupil.asked.begin(), drill.pupil.asked.end()).size(), 81u);
    EXPECT_EQ(drill.log(), records({{"10:15:00", "Beginn"},
                                    {"10:16:41", " 79 von 81 richtig :  97% -> Sehr gut"},
                                    {"10:16:41", "Beendet -  2 von  81 falsch"}}));
}

TEST(TimesTableDrill, AnswersAreReadByTheirLeadingNumber) {
    enum Outcome { NoAttempt, Right, Wrong };
    struct Case {
        std::string typed;  // "P" stands for the product
        Outcome outcome;
    };
    const std::vector<Case> cases = {
        {"", NoAttempt}, {"abc", NoAttempt}, {"   ", NoAttempt}, {"P", Right}, {"  P", Right},
        {"0P", Right},   {"Px", Right},      {"xP", Wrong},    {"P0", Wrong},
    };
    for (const Case& c : cases) {
        Drill drill;
        Outcome seen = NoAttempt;
        drill.pupil.plan = [&](Prompt prompt, int nth) -> std::optional<std::vector<std::string>> {
            if (prompt == Prompt::Answer && nth == 1) {
                std::string typed = c.typed;
                const Task t = test::task_on_screen();
                if (const auto p = typed.find('P'); p != std::string::npos) typed.replace(p, 1, std::to_string(t.a * t.b));
                return typed.empty() ? std::vector<std::string>{"Enter"} : std::vector<std::string>{typed, "Enter"};
            }
            if (prompt == Prompt::AfterAnswer) {
                seen = drill.scenario.text(12, 56, 8) == "Falsch! " ? Wrong : Right;
                const Task t = drill.pupil.asked[0];
                EXPECT_EQ(cell(drill.scenario, t.a, t.b), seen == Right ? "XX" : "  ") << "'" << c.typed << "'";
            }
            if (prompt == Prompt::Answer && nth == 2) {
                EXPECT_EQ(drill.pupil.asked[1], drill.pupil.asked[0]) << "'" << c.typed << "': the same task again";
                EXPECT_EQ(drill.scenario.text(12, 50, 30), std::string(30, ' ')) << "'" << c.typed << "': no feedback";
            }
            return std::vector<std::string>{};  // stop at the next prompt
        };
        EXPECT_EQ(drill.run(), test::Ending::ScriptExhausted);
        EXPECT_EQ(seen, c.outcome) << "'" << c.typed << "'";
        EXPECT_EQ(drill.pupil.prompts(Prompt::Answer), c.outcome == NoAttempt ? 2 : 1) << "'" << c.typed << "'";
    }
}

// ESC at the answer prompt and ESC after an answer ask the same question;
// J (either case) ends the drill graded on the tasks reached, any other key
// goes on - which skips a task only at its first answer prompt.
TEST(TimesTableDrill, EscapeAsksAndEndsOrGoesOn) {
    struct Step {
        Prompt prompt;
        int nth;
        std::vector<std::string> keys;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
        int answer_prompts;
        std::vector<int> same_as_first;  // answer prompts that repeat the first task
        std::string score_line;           // "" for a complete run
        std::vector<std::pair<std::string, std::string>> log;
        bool skips = false;  // the first task is skipped
    };
    const std::string all_right = " 81 von 81 richtig :  100% -> Sehr gut";
    const std::vector<Case> cases = {
        {"J at the first task's prompt: nothing finished", {{Prompt::Answer, 1, {"ESC"}}, {Prompt::Confirm, 1, {"J"}}}, 1, {},
         "ANNA , du hast noch nichts fertig gemacht.",
         {{"10:15:00", "Beginn"}, {"10:15:00", "Abbruch bei 1 von 81 Aufgaben"}, {"10:15:00", "Beendet -  0 von  0 falsch"}}},
        {"J at the fifth task's prompt", {{Prompt::Answer, 5, {"ESC"}}, {Prompt::Confirm, 1, {"J"}}}, 5, {},
         "ANNA , du hast 5 von 5  Aufgaben richtig gerechnet.",
         {{"10:15:00", "Beginn"}, {"10:15:04", "Abbruch bei 5 von 81 Aufgaben"}, {"10:15:04", " 5 von 5 richtig :  100%"},
          {"10:15:04", "Beendet -  0 von  5 falsch"}}},
        {"j after a right answer", {{Prompt::AfterAnswer, 1, {"ESC"}}, {Prompt::Confirm, 1, {"j"}}}, 1, {},
         "ANNA , du hast 1 von 1  Aufgabe richtig gerechnet.",
         {{"10:15:00", "Beginn"}, {"10:15:01", "Abbruch bei 1 von 81 Aufgaben"}, {"10:15:01", " 1 von 1 richtig :  100%"},
          {"10:15:01", "Beendet -  0 von  1 falsch"}}},
        {"J after a wrong answer",
         {{Prompt::Answer, 1, {"wrong"}}, {Prompt::AfterAnswer, 1, {"ESC"}}, {Prompt::Confirm, 1, {"J"}}}, 1, {},
         "ANNA , du hast 0 von 1  Aufgabe richtig gerechnet.",
         {{"10:15:00", "Beginn"}, {"10:15:00", "Abbruch bei 1 von 81 Aufgaben"}, {"10:15:00", " 0 von 1 richtig :  0%"},
          {"10:15:00", "Beendet -  1 von  1 falsch"}}},
        {"N at the answer prompt skips the task", {{Prompt::Answer, 1, {"ESC"}}, {Prompt::Confirm, 1, {"N"}}}, 81, {}, "",
         {{"10:15:00", "Beginn"}, {"10:16:40", all_right}, {"10:16:40", "Beendet -  0 von  81 falsch"}}, true},
        {"N after a right answer goes on", {{Prompt::AfterAnswer, 1, {"ESC"}}, {Prompt::Confirm, 1, {"N"}}}, 81, {}, "",
         {{"10:15:00", "Beginn"}, {"10:16:41", all_right}, {"10:16:41", "Beendet -  0 von  81 falsch"}}},
        {"N after a wrong answer asks the task again",
         {{Prompt::Answer, 1, {"wrong"}}, {Prompt::AfterAnswer, 1, {"ESC"}}, {Prompt::Confirm, 1, {"x"}}}, 83, {2}, "",
         {{"10:15:00", "Beginn"}, {"10:16:41", " 80 von 81 richtig :  98% -> Sehr gut"}, {"10:16:41", "Beendet -  1 von  81 falsch"}}},
        {"N at the prompt of a retried task asks it again",
         {{Prompt::Answer, 1, {"wrong"}}, {Prompt::Answer, 2, {"ESC"}}, {Prompt::Confirm, 1, {"N"}}}, 84, {2, 3}, "",
         {{"10:15:00", "Beginn"}, {"10:16:41", " 80 von 81 richtig :  98% -> Sehr gut"}, {"10:16:41", "Beendet -  1 von  81 falsch"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drill drill;
        std::string score_line, final_table;
        int skip_checks = 0;
        drill.pupil.plan = [&](Prompt prompt, int nth) -> std::optional<std::vector<std::string>> {
            for (const Step& step : c.steps)
                if (step.prompt == prompt && step.nth == nth) return step.keys;
            return std::nullopt;
        };
        drill.pupil.observe = [&](Prompt prompt, int nth) {
            if (prompt == Prompt::Confirm) {
                EXPECT_NE(drill.scenario.row(12).find("Willst du das Einmaleins wirklich beenden?"), std::string::npos);
            }
            if (prompt == Prompt::AnyKey) {
                if (drill.scenario.ch(10, 7) == 218) score_line = drill.score_line();  // the score window's corner
                else final_table = block(drill.scenario, 4, 23, 33);
            }
            // After the skip the count runs one ahead of the marks.
            if (c.skips && prompt == Prompt::Answer && nth >= 3) {
                EXPECT_EQ(progress_line(drill.scenario), number_text(nth - 1) + " von 81 Aufgaben gelöst!");
                EXPECT_EQ(marked_cells(drill.scenario), nth - 2);
                ++skip_checks;
            }
        };
        ASSERT_EQ(drill.run(), test::Ending::Finished) << drill.scenario.last_step();

        EXPECT_EQ(drill.pupil.prompts(Prompt::Answer), c.answer_prompts);
        EXPECT_EQ(drill.pupil.prompts(Prompt::Confirm), 1);
        for (int n : c.same_as_first) EXPECT_EQ(drill.pupil.asked.at(static_cast<std::size_t>(n - 1)), drill.pupil.asked[0]) << n;
        if (c.score_line.empty()) {
            EXPECT_EQ(final_table, kCompleteTable) << "every product, the skipped ones too";
        } else {
            EXPECT_EQ(score_line, c.score_line);
            EXPECT_EQ(final_table, "") << "no complete table after an end with J";
        }
        if (c.skips) {
            EXPECT_EQ(skip_checks, 79);
        }
        EXPECT_EQ(drill.log(), records(c.log));
        EXPECT_EQ(Location, "");
    }
}

// A second run in the same program run starts from an empty table, no
// errors and no pending retry, whatever the first left behind.
TEST(TimesTableDrill, SecondRunStartsFresh) {
    Drill drill;
    drill.pupil.plan = [&](Prompt prompt, int nth) -> std::optional<std::vector<std::string>> {
        if (prompt == Prompt::Answer && nth == 3) return std::vector<std::string>{"wrong"};
        if (prompt == Prompt::AfterAnswer && nth == 3) return std::vector<std::string>{"ESC"};
        if (prompt == Prompt::Confirm) return std::vector<std::string>{"J"};
        return std::nullopt;
    };
    ASSERT_EQ(drill.run(), test::Ending::Finished);
    ASSERT_EQ(drill.pupil.asked.size(), 3u);
    const std::string first_log = drill.log();
    EXPECT_EQ(first_log, records({{"10:15:00", "Beginn"},
                                  {"10:15:02", "Abbruch bei 3 von 81 Aufgaben"},
                                  {"10:15:02", " 2 von 3 richtig :  66%"},
                                  {"10:15:02", "Beendet -  1 von  3 falsch"}}));

    drill.pupil.plan = nullptr;
    drill.pupil.asked.clear();
    drill.pupil.observe = [&](Prompt prompt, int nth) {
        if (prompt == Prompt::Answer && nth == 4) {
            EXPECT_EQ(block(drill.scenario, 4, 23, 33).find("XX"), std::string::npos) << "no marks left from the first run";
        }
    };
    ASSERT_EQ(drill.run(), test::Ending::Finished) << drill.scenario.last_step();
    EXPECT_EQ(drill.pupil.asked.size(), 81u);
    EXPECT_EQ(std::set<Task>(drill.pupil.asked.begin(), drill.pupil.asked.end()).size(), 81u);
    EXPECT_EQ(drill.log().substr(first_log.size()),
              records({{"10:15:02", "Beginn"},
                       {"10:16:43", " 81 von 81 richtig :  100% -> Sehr gut"},
                       {"10:16:43", "Beendet -  0 von  81 falsch"}}));
}

}  // namespace
