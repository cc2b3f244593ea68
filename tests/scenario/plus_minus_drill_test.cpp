#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "arithmetic/plus_minus_drill.h"
#include "arithmetic/random_draw.h"
#include "platform/files.h"
#include "state/pupil_paths.h"
#include "screen/text.h"
#include "screen/work_screen.h"
#include "state/location.h"
#include "support/drill_pupil.h"
#include "support/scenario.h"

namespace {

std::string blanks(std::size_t n) { return std::string(n, ' '); }

struct Variant {
    const DrillVariant* drill;
    std::string log_location;  // as the record holds it, 15 characters
    bool adds;
    std::string explanation;   // a text the explanation types at its first step
    int explanation_keys;      // the keys it waits for
    int count_col;
};

const std::vector<Variant>& variants() {
    static const std::vector<Variant> table = {
        {&PlusTo20, "Plus 1-stellig ", true, "teilt man in zwei Stücke", 5, 30},
        {&MinusTo20, "Minus 1-stellig", false, "teilt man in zwei Stücke", 5, 30},
        {&PlusTo75, "Plus 2-stellig ", true, "Zunächst wird der volle Zehner", 4, 34},
        {&MinusTo75, "Minus 2-stellig", false, "Zunächst wird der volle Zehner", 4, 34},
    };
    return table;
}

// ---------------------------------------------------------------------------
// The draw rules

struct Range {
    int low = INT_MAX, high = INT_MIN;
    void add(int n) { low = std::min(low, n), high = std::max(high, n); }
    bool operator==(const Range&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Range& r) { return out << r.low << ".." << r.high; }

// Many seeded runs of each variant's draw: every task keeps to its rules,
// and the smallest and largest numbers of the ranges are all reached, so a
// range cut short by one shows as well as one that is too wide.
TEST(PlusMinusDrill, DrawsKeepToTheirRanges) {
    struct Case {
        const Variant& variant;
        Range a, b, result;
    };
    const auto& v = variants();
    const std::vector<Case> cases = {
        {v[0], {2, 9}, {2, 9}, {11, 18}},
        {v[1], {11, 17}, {2, 9}, {2, 9}},
        {v[2], {12, 56}, {11, 62}, {23, 74}},
        {v[3], {30, 74}, {12, 63}, {11, 62}},
    };
    for (const Case& c : cases) {
        const DrillVariant& drill = *c.variant.drill;
        const bool up_to_75 = &drill == &PlusTo75 || &drill == &MinusTo75;
        EXPECT_EQ(drill.operator_text, c.variant.adds ? " + " : " - ") << drill.menu_item;
        Range a, b, result;
        for (unsigned int seed = 0; seed < 5000; ++seed) {
            seed_random(seed);
            for (int k = 0; k < 20; ++k) {
                const DrillTask task = drill.draw_task();
                const int expected = c.variant.adds ? task.a + task.b : task.a - task.b;
                const std::string name = drill.menu_item + ": " + std::to_string(task.a) + drill.operator_text +
                                         std::to_string(task.b) + " (seed " + std::to_string(seed) + ")";
                ASSERT_EQ(drill.result(task.a, task.b), expected) << name;
                if (up_to_75) {
                    // Up to 75 the second number always has tens and ones.
                    ASSERT_NE(task.b % 10, 0) << name;
                    ASSERT_GE(task.b, 11) << name;
                }
                // The rules that tie b to a.
                if (&drill == &PlusTo20) { ASSERT_GE(expected, 11) << name; }
                if (&drill == &MinusTo20) { ASSERT_LE(expected, 9) << name; }
                if (&drill == &PlusTo75) { ASSERT_LE(expected, 74) << name; }
                if (&drill == &MinusTo75) { ASSERT_GE(expected, 11) << name; }
                a.add(task.a), b.add(task.b), result.add(expected);
            }
        }
        EXPECT_EQ(a, c.a) << drill.menu_item << ": a";
        EXPECT_EQ(b, c.b) << drill.menu_item << ": b";
        EXPECT_EQ(result, c.result) << drill.menu_item << ": result";
    }
}

// ---------------------------------------------------------------------------
// Runs of the drill

// A record as written at 10:15:<second> under the variant's Location.
std::string record(const Variant& variant, int second, const std::string& text) {
    const std::string seconds = (second < 10 ? "0" : "") + std::to_string(second);
    return "10:15:" + seconds + "  " + variant.log_location + "  " + text + blanks(48 - text.size()) + "\r\n";
}

// The drill from its start with the keys pressed so far, played again in a
// fresh scenario after every new key. The virtual clock starts at the same
// time in every scenario and the drill seeds from it, so every replay asks
// the same tasks, and the test can read each task off the screen before it
// answers it.
class Replay {
public:
    explicit Replay(const Variant& variant) : variant_(variant) { play(); }

    Replay& press(const std::vector<std::string>& keys) {
        keys_.insert(keys_.end(), keys.begin(), keys.end());
        play();
        return *this;
    }

    // The task on the screen, and the answers to it.
    int a() const { return std::stoi(screen().text(5, 9, 2)); }
    int b() const { return std::stoi(screen().text(5, 14, 2)); }
    int result() const { return variant_.adds ? a() + b() : a() - b(); }
    std::string right() const { return trimmed(number_text(result())); }
    std::string wrong() const { return trimmed(number_text(result() + 1)); }

    const test::Scenario& screen() const { return *scenario_; }
    test::Scenario& scenario() { return *scenario_; }
    test::Ending ending() const { return ending_; }

    // Row 5: the task frame's sides, the task line at column 9 and the
    // count line at the variant's column.
    std::string task_row(const std::string& answer, const std::string& count) const {
        const std::string task = right_part(number_text(a()), 2) + screen().text(5, 11, 3) +
                                 right_part(number_text(b()), 2) + " =  " + answer + blanks(3 - answer.size());
        const std::size_t before_count = static_cast<std::size_t>(variant_.count_col - 26);
        std::string row = blanks(4) + "│" + blanks(3) + task + blanks(2) + "│";
        if (count.empty()) return row + blanks(55);
        return row + blanks(before_count) + count + blanks(55 - before_count - count.size());
    }

private:
    void play() {
        scenario_.reset();
        scenario_.emplace();
        scenario_->logged_in_as("ANNA");
        for (const std::string& key : keys_) scenario_->key(key);
        const DrillVariant& drill = *variant_.drill;
        ending_ = scenario_->run([&] {
            clear_work_screen();
            run_plus_minus_drill(drill);
        });
    }

    const Variant& variant_;
    std::vector<std::string> keys_;
    std::optional<test::Scenario> scenario_;
    test::Ending ending_ = test::Ending::Finished;
};

// The count line; after the first task it reads " 1 Aufgabe", and nothing of
// the longer " 0 Aufgaben" line before it is left over.
std::string counts(int tasks, int errors) {
    if (tasks == 1) return " 1 Aufgabe gerechnet." + number_text(errors) + " Fehler";
    return number_text(tasks) + " Aufgaben gerechnet." + number_text(errors) + " Fehler";
}

bool screen_shows(const test::Scenario& scenario, const std::string& text) {
    for (int r = 2; r <= 24; ++r)
        if (scenario.row(r).find(text) != std::string::npos) return true;
    return false;
}

const std::string kAskHint = "[ENTER] beendet Eingabe   [ESC] beendet Programm";
const std::string kNextHint = "Beliebige Taste drücken - [ESC] beendet";
const std::string kConfirmHint = "[J] oder [N] drücken";

// The hint line after its indent, without the blanks that fill it.
std::string hint(const test::Scenario& scenario) {
    std::string text = scenario.text(25, 4, 57);
    return text.erase(text.find_last_not_of(' ') + 1);
}

// One run of each variant: empty and digitless answers, a right answer, a
// wrong one with its explanation, ESC at the prompt and after an answer,
// each declined, and the end confirmed; the screen after every step, the
// counters and the log.
TEST(PlusMinusDrill, RunFromStartToScoreWindow) {
    for (const Variant& variant : variants()) {
        SCOPED_TRACE(variant.drill->menu_item);
        const std::string start_counts = variant.drill->counts_from_start ? counts(0, 0) : "";
        Replay run(variant);

        // The first task, waiting for its answer.
        ASSERT_EQ(run.ending(), test::Ending::ScriptExhausted);
        EXPECT_EQ(run.screen().rows(3, 4), blanks(4) + "┌───────────────────┐" + blanks(55) + "\n" + blanks(4) + "│" +
                                              blanks(19) + "│" + blanks(55));
        EXPECT_EQ(run.screen().row(7), blanks(4) + "└───────────────────┘" + blanks(55));
        EXPECT_EQ(run.screen().row(5), run.task_row("", start_counts));
        EXPECT_EQ(run.screen().text(5, 11, 3), variant.adds ? " + " : " - ");
        EXPECT_EQ(hint(run.screen()), kAskHint);
        const int first_a = run.a(), first_b = run.b();

        // Nothing to read: the same task again, nothing counted.
        run.press({"Enter"});
        run.press({"ab", "Enter"});
        EXPECT_EQ(run.a(), first_a);
        EXPECT_EQ(run.b(), first_b);
        EXPECT_EQ(run.screen().row(5), run.task_row("", start_counts));
        EXPECT_EQ(run.screen().row(9), blanks(80));
        EXPECT_EQ(hint(run.screen()), kAskHint);

        // A right answer, read with its leading blank skipped.
        run.press({" " + run.right(), "Enter"});
        EXPECT_EQ(run.screen().row(9), blanks(11) + "Richtig!" + blanks(61));
        EXPECT_EQ(hint(run.screen()), kNextHint);
        EXPECT_FALSE(screen_shows(run.screen(), variant.explanation));

        // Any key: the verdict goes, the count line shows the task.
        run.press({"x"});
        EXPECT_EQ(run.screen().row(9), blanks(80));
        EXPECT_EQ(run.screen().row(5), run.task_row("", counts(1, 0)));

        // A wrong answer: "Falsch!" flashes, the explanation of the task
        // runs, and the right result stands in the answer field.
        const double waited_before = run.scenario().backend().total_waited();
        const std::string right = right_part(number_text(run.result()), 2);
        run.press({run.wrong(), "Enter"});
        EXPECT_TRUE(screen_shows(run.screen(), variant.explanation));
        EXPECT_GE(run.scenario().backend().total_waited() - waited_before, 1.5) << "the flashing verdict first";
        run.press(std::vector<std::string>(static_cast<std::size_t>(variant.explanation_keys), "x"));
        EXPECT_EQ(run.screen().row(9), blanks(80));
        EXPECT_EQ(run.screen().text(5, 20, 3), right + " ");
        EXPECT_EQ(hint(run.screen()), kNextHint);
        run.press({"Enter"});
        EXPECT_EQ(run.screen().row(5), run.task_row("", counts(2, 1)));

        // ESC at the prompt, then N: the task is dropped uncounted.
        run.press({"ESC"});
        EXPECT_TRUE(screen_shows(run.screen(), "Willst du wirklich beenden?"));
        EXPECT_EQ(hint(run.screen()), kConfirmHint);
        run.press({"N"});
        EXPECT_FALSE(screen_shows(run.screen(), "Willst du wirklich beenden?"));
        EXPECT_EQ(run.screen().row(5), run.task_row("", counts(2, 1)));
        EXPECT_EQ(hint(run.screen()), kAskHint);

        // ESC after a right answer, then N: that task counts.
        run.press({run.right() + "?", "Enter", "ESC"});
        EXPECT_TRUE(screen_shows(run.screen(), "Willst du wirklich beenden?"));
        run.press({"n"});
        EXPECT_EQ(run.screen().row(5), run.task_row("", counts(3, 1)));
        EXPECT_EQ(run.screen().row(9), blanks(80));

        // ESC and J: the score window, then the closing record.
        run.press({"ESC", "j"});
        ASSERT_EQ(run.ending(), test::Ending::ScriptExhausted);
        EXPECT_EQ(trimmed(run.screen().text(11, 8, 64)), "ANNA , du hast 2 von 3  Aufgaben richtig gerechnet.");
        run.press({"Enter"});
        ASSERT_EQ(run.ending(), test::Ending::Finished);
        // The records at the end stand at the time the drill has taken,
        // with the explanation's animation.
        const int end = static_cast<int>(run.scenario().backend().total_waited());
        EXPECT_EQ(run.screen().read("ANNA.log"), record(variant, 0, "Beginn") + record(variant, end, " 2 von 3 richtig :  66%") +
                                                     record(variant, end, "Beendet -  1 von  3 falsch"));
        EXPECT_EQ(Location, "");
        for (int r = 2; r <= 24; ++r) EXPECT_EQ(run.screen().row(r), blanks(80)) << "row " << r << " after the end";
    }
}

// A wrong answer: "Falsch!" stands 0.3 s and is gone 0.2 s, three times,
// before the explanation starts with the bar of the first number.
TEST(PlusMinusDrill, WrongAnswerFlashesThreeTimesBeforeTheExplanation) {
    struct Watching : test::DrillPupil {
        std::vector<std::pair<double, std::string>> waits;  // each wait and the verdict place then
        void wait(double seconds) override {
            waits.emplace_back(seconds, test::screen_bytes(9, 12, 8));
            HeadlessBackend::wait(seconds);
        }
    };
    test::Scenario scenario;
    Watching pupil;
    platform::install_backend(&pupil);
    pupil.plan = [](test::Prompt prompt, int nth) -> std::optional<std::vector<std::string>> {
        if (prompt == test::Prompt::Answer && nth == 1) return std::vector<std::string>{"100", "Enter"};  // always wrong
        if (prompt == test::Prompt::AfterAnswer) return std::vector<std::string>{};
        return std::nullopt;
    };
    ASSERT_EQ(scenario.run([] {
        clear_work_screen();
        run_plus_minus_drill(PlusTo20);
    }), test::Ending::ScriptExhausted);
    platform::install_backend(&scenario.backend());

    using Waits = std::vector<std::pair<double, std::string>>;
    const std::pair<double, std::string> shown{0.3, "Falsch! "}, gone{0.2, blanks(8)};
    ASSERT_GE(pupil.waits.size(), 7u);
    EXPECT_EQ(Waits(pupil.waits.begin(), pupil.waits.begin() + 6), (Waits{shown, gone, shown, gone, shown, gone}));
    EXPECT_EQ(pupil.waits[6].first, 0.05) << "then the first block of the bar of a";
}

// Ended before the first answer: nothing was finished, nothing graded, and
// the closing record counts no task.
TEST(PlusMinusDrill, EndBeforeTheFirstAnswerFinishesNothing) {
    Replay run(variants()[2]);
    run.press({"ESC", "J"});
    EXPECT_EQ(trimmed(run.screen().text(11, 8, 64)), "ANNA , du hast noch nichts fertig gemacht.");
    EXPECT_EQ(trimmed(run.screen().text(12, 8, 64)), "");
    run.press({"Enter"});
    ASSERT_EQ(run.ending(), test::Ending::Finished);
    EXPECT_EQ(run.screen().read("ANNA.log"),
              record(variants()[2], 0, "Beginn") + record(variants()[2], 0, "Beendet -  0 von  0 falsch"));
}

// Ten tasks are enough for a grade, which goes into the log under the
// drill's own name, before the closing record.
TEST(PlusMinusDrill, TenTasksAreGradedUnderTheDrillsName) {
    const Variant& variant = variants()[1];
    Replay run(variant);
    for (int task = 1; task <= 10; ++task) {
        if (task == 4) {
            // Three typed places: the third must not stay after the result.
            const std::string right = right_part(number_text(run.result()), 2);
            run.press({"100", "Enter"});
            run.press(std::vector<std::string>(static_cast<std::size_t>(variant.explanation_keys), "x"));
            EXPECT_EQ(run.screen().text(5, 20, 3), right + " ");
            run.press({"Enter"});
        } else {
            run.press({run.right(), "Enter", "Enter"});
        }
    }
    EXPECT_EQ(run.screen().row(5), run.task_row("", counts(10, 1)));
    run.press({"ESC", "J", "Enter"});
    ASSERT_EQ(run.ending(), test::Ending::Finished);
    const int end = static_cast<int>(run.scenario().backend().total_waited());
    EXPECT_EQ(run.screen().read("ANNA.log"), record(variant, 0, "Beginn") + record(variant, end, " 9 von 10 richtig :  90% -> gut") +
                                                 record(variant, end, "Beendet -  1 von  10 falsch"));
}

}  // namespace
