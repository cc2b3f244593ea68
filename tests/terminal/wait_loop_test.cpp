// The loop both real backends wait in, and the comparison they draw from:
// a backend made of a script (keys that come at given times) and a clock
// that moves only while it sleeps.
#include "platform/wait_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/run_end.h"
#include "platform/screen_diff.h"

namespace {

using platform::ChangedRun;
using platform::RawKey;

// Stands in for a real backend under the waiting loop of PolledBackend. The overrides of draw and
// poll_input write to the log, so one string comparison checks both the order of the loop's steps
// and the length of each sleep.
class ScriptedBackend : public platform::PolledBackend {
public:
    // Times count from zero on the same scale as clock_ms. Keep a script in time order: poll_input
    // takes the first entry that is due, not the earliest.
    struct Arrival {
        int at_ms;
        char key;
    };
    explicit ScriptedBackend(std::vector<Arrival> arrivals, int longest_ms = 100)
        : arrivals_(std::move(arrivals)), longest_ms_(longest_ms) {}

    std::string log;  // d: drawn, sN: slept N ms (0: a look), k: key taken in
    int clock_ms = 0;  // whole milliseconds: no rounding piles up
    // At -1 the run does not end, since draw counts down only from values above 0. Once the count
    // is 0, every check throws.
    int end_after_draws = -1;  // RunEnded on the check after that many drawings

    // Looks at the queue alone. key_waiting would poll when the queue is empty and so add an "s0"
    // to the log.
    bool queued() { return !keys().empty(); }
    void discard_keys() override { keys().clear(); }
    double seconds_since_midnight() override { return now(); }
    std::string date_text() override { return ""; }
    std::string time_text() override { return ""; }

private:
    void check_ended() override {
        if (end_after_draws == 0) throw platform::RunEnded::by_signal(15);
    }
    void draw() override {
        log += "d ";
        if (end_after_draws > 0) --end_after_draws;
    }
    void poll_input(int timeout_ms) override {
        log += "s" + std::to_string(timeout_ms) + " ";
        const int until = clock_ms + timeout_ms;
        // Delivers at most one key per call, so two keys due at the same moment need two polls.
        // The entry is erased so that it cannot arrive again.
        for (auto it = arrivals_.begin(); it != arrivals_.end();) {
            if (it->at_ms > until) {
                ++it;
                continue;
            }
            // The maximum keeps the clock from running backwards when a key was due before this
            // poll began.
            clock_ms = std::max(clock_ms, it->at_ms);  // a key ends the sleep when it comes
            keys().push_back(RawKey{static_cast<std::uint8_t>(it->key), 0});
            log += std::string("k") + it->key + " ";
            it = arrivals_.erase(it);
            return;
        }
        // No key was due, so the whole timeout passes; with a timeout of 0 the clock stands still.
        clock_ms = until;
    }
    int longest_sleep_ms() const override { return longest_ms_; }
    double now() const override { return clock_ms / 1000.0; }

    std::vector<Arrival> arrivals_;
    int longest_ms_;
};

TEST(WaitLoop, DrawsBeforeEverySleepAndSleepsInSlices) {
    struct Case {
        const char* name;
        std::vector<ScriptedBackend::Arrival> keys;
        double seconds;
        bool for_key;
        std::string log;
        bool key_there;
    };
    // The loop draws once more after its last sleep. In the second case the key cuts the first
    // sleep short at 50 ms, and the remaining 100 ms of the 150 are slept in one slice.
    const std::vector<Case> cases = {
        {"a wait in slices, the last one short", {}, 0.25, false, "d s100 d s100 d s50 d ", false},
        {"a key does not end a plain wait", {{50, 'a'}}, 0.15, false, "d s100 ka d s100 d ", true},
        {"a key ends a wait for a key", {{150, 'a'}}, 1.0, true, "d s100 d s100 ka d ", true},
        {"no key in time", {{500, 'a'}}, 0.2, true, "d s100 d s100 d ", false},
        {"no time: drawn, nothing slept", {}, 0.0, true, "d ", false},
        {"a NaN wait ends at once", {}, std::nan(""), false, "d ", false},
        {"a negative wait ends at once", {}, -3.0, true, "d ", false},
    };
    for (const Case& c : cases) {
        ScriptedBackend b(c.keys);
        // A plain wait gives no answer about keys, so the comma expression waits first and then
        // asks the queue.
        const bool key_there = c.for_key ? b.wait_for_key(c.seconds) : (b.wait(c.seconds), b.queued());
        EXPECT_EQ(b.log, c.log) << c.name;
        EXPECT_EQ(key_there, c.key_there) << c.name;
    }
}

TEST(WaitLoop, ALookAtTheKeyboardDrawsNothing) {
    ScriptedBackend b({{0, 'x'}});
    EXPECT_TRUE(b.key_waiting());
    EXPECT_EQ(b.log, "s0 kx ");
    EXPECT_TRUE(b.key_waiting());  // the key is queued: no second look
    EXPECT_EQ(b.log, "s0 kx ");
}

TEST(WaitLoop, ReadingAKeyWaitsForItAndKeepsTheOrder) {
    // The sleep limit of 1000 ms lets one sleep reach the arrival at 350 ms. The second key is
    // already due by then, so reading it leaves the clock at 350.
    ScriptedBackend b({{350, 'a'}, {350, 'b'}}, 1000);
    EXPECT_EQ(b.read_key_raw().ch, 'a');
    EXPECT_EQ(b.log, "d s1000 ka d ");
    EXPECT_EQ(b.read_key_raw().ch, 'b');
    EXPECT_EQ(b.clock_ms, 350);
}

TEST(WaitLoop, AnEndDuringAWaitStopsIt) {
    ScriptedBackend b({});
    b.end_after_draws = 2;
    // The log ends with a sleep, not a drawing: the check after the second sleep throws before a
    // third drawing.
    EXPECT_THROW(b.wait(10.0), platform::RunEnded);
    EXPECT_EQ(b.log, "d s100 d s100 ");
}

// --- the comparison ------------------------------------------------------------

using Memory = std::array<std::uint8_t, platform::kVideoBytes>;

void put(Memory& m, int row, int column, std::uint8_t ch, std::uint8_t attribute) {
    // A cell takes two bytes, character then attribute. With 80 columns, row 24, column 79 starts
    // at byte 2 * (24 * 80 + 79) = 3998.
    const auto at = static_cast<std::size_t>(2 * (row * platform::kColumns + column));
    m[at] = ch;
    m[at + 1] = attribute;
}

TEST(ScreenDiff, TheFirstComparisonIsEveryRowWhole) {
    platform::ShownPage shown;
    // Even a blank page counts as changed here, because nothing has been shown yet.
    const auto runs = shown.take_changes(platform::blank_video_memory());
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(platform::kRows));
    for (int row = 0; row < platform::kRows; ++row)
        EXPECT_EQ(runs[static_cast<std::size_t>(row)], (ChangedRun{row, 0, platform::kColumns - 1}));
    EXPECT_TRUE(shown.take_changes(platform::blank_video_memory()).empty());
    // Forgetting brings back the first state: the same unchanged memory is reported whole again.
    shown.forget();
    EXPECT_EQ(shown.take_changes(platform::blank_video_memory()).size(), static_cast<std::size_t>(platform::kRows));
}

TEST(ScreenDiff, FindsTheChangedRuns) {
    struct Change {
        int row, column;
        std::uint8_t ch, attribute;
    };
    struct Case {
        const char* name;
        std::vector<Change> changes;
        std::vector<ChangedRun> runs;
    };
    // Both columns of a run are inclusive. A blank cell is a space with attribute 7, so writing
    // just that changes nothing, while attribute 0x1F alone makes a run. The neighbours are
    // written out of order, as runs follow the screen and not the order of writing.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"the corners", {{0, 0, 'A', 7}, {24, 79, 'Z', 7}}, {{0, 0, 0}, {24, 79, 79}}},
        {"the colour alone", {{3, 10, ' ', 0x1F}}, {{3, 10, 10}}},
        {"neighbours make one run", {{5, 78, 'x', 7}, {5, 79, 'y', 7}, {5, 77, 'w', 7}}, {{5, 77, 79}}},
        {"a gap makes two", {{7, 2, 'a', 7}, {7, 4, 'b', 7}}, {{7, 2, 2}, {7, 4, 4}}},
        {"a row's end does not run on", {{8, 79, 'a', 7}, {9, 0, 'b', 7}}, {{8, 79, 79}, {9, 0, 0}}},
        {"written as it was", {{2, 2, ' ', 7}}, {}},
    };
    for (const Case& c : cases) {
        platform::ShownPage shown;
        Memory memory = platform::blank_video_memory();
        // Uses up the first, whole-screen comparison, so that the next one reports only the
        // changes made below.
        shown.take_changes(memory);
        for (const Change& change : c.changes) put(memory, change.row, change.column, change.ch, change.attribute);
        // Page two is never shown.
        memory[platform::kPageBytes + 10] = 'Q';
        EXPECT_EQ(shown.take_changes(memory), c.runs) << c.name;
        EXPECT_TRUE(shown.take_changes(memory).empty()) << c.name << ": taken as shown";
        // The index counts cells, not bytes: row 5, column 78 is cell 478.
        for (const Change& change : c.changes)
            EXPECT_EQ(shown.character(change.row * platform::kColumns + change.column), change.ch) << c.name;
    }
}

}  // namespace
