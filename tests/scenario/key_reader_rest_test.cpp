// At rest the key reader sleeps across the tenths of a second in which
// nothing it shows can change. What the screen shows at every tenth, the
// time the key is read at and the pause note must be just what a wake-up
// every tenth gives.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "config/config.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "state/location.h"
#include "state/pupil_paths.h"
#include "support/forwarding_backend.h"
#include "support/scenario.h"

namespace {

// The screen during one tenth: page one and the cursor, and when.
struct Shown {
    double at = 0;
    std::array<std::uint8_t, platform::kPageBytes> page{};
    int cursor_row = 0;
    int cursor_col = 0;
    bool cursor_visible = false;
    bool operator==(const Shown&) const = default;
};

// Cuts every wait for a key into tenths and notes the screen at the start
// of each: what the pupil sees during that tenth. Only whole tenths are
// asked for, so each tenth of a long wait lies where a short wait's would.
class EveryTenth : public test::ForwardingBackend {
public:
    using ForwardingBackend::ForwardingBackend;
    std::vector<Shown> shown;
    int waits = 0;

    bool wait_for_key(double seconds) override {
        ++waits;
        const long tenths = std::lround(seconds * 10);
        EXPECT_NEAR(static_cast<double>(tenths) / 10, seconds, 1e-9) << "a wait of whole tenths";
        for (long i = 0; i < tenths; ++i) {
            shown.push_back(now_shown());
            if (inner_.wait_for_key(0.1)) return true;
        }
        return inner_.wait_for_key(0);
    }

private:
    Shown now_shown() {
        const platform::Video& v = platform::video();
        Shown s;
        s.at = inner_.seconds_since_midnight();
        std::copy(v.memory.begin(), v.memory.begin() + platform::kPageBytes, s.page.begin());
        s.cursor_row = v.cursor_row;
        s.cursor_col = v.cursor_col;
        s.cursor_visible = v.cursor_visible;
        return s;
    }
};

struct Case {
    const char* name;
    double start_offset;  // waited before the key reader starts, off the whole second
    double rest;          // then no key for so long
    const char* keys;     // the keys after the rest
    const char* pause_limit;
    std::function<void()> procedure;
    int most_waits;  // the long sleeps take no more waits than this
    bool pause_noted;
};

struct Outcome {
    std::vector<Shown> shown;
    int waits = 0;
    double waited = 0;
    std::string last_key, edit_text, log;
};

Outcome rest_with(bool long_sleeps, const Case& c) {
    test::Scenario scenario;
    platform::allow_root(scenario.program_folder());
    LogFilePath = scenario.program_folder() + "\\anna.log";
    LoggingActive = 1;
    Location = "Menü"_cp;
    PauseLimit = c.pause_limit;
    EveryTenth watch(scenario.backend());
    platform::install_backend(&watch);
    sleep_across_quiet_passes(long_sleeps);
    scenario.wait(c.start_offset + c.rest);
    for (const char* k = c.keys; *k != '\0'; ++k) scenario.key(*k == '\n' ? "Enter" : std::string(1, *k));
    scenario.run([&] {
        platform::wait(c.start_offset);
        c.procedure();
    });
    sleep_across_quiet_passes(true);
    Outcome o{watch.shown, watch.waits, scenario.backend().total_waited(), LastKey, EditText, ""};
    if (scenario.exists("anna.log")) o.log = scenario.read("anna.log");
    return o;
}

TEST(KeyReaderAtRest, ShowsAtEveryTenthWhatAWakeUpEveryTenthShows) {
    constexpr double kToMidnight = 86400.0 - (10 * 3600 + 15 * 60);  // the virtual clock starts at 10:15:00
    const std::vector<Case> cases = {
        {"the main screen from a whole second", 0, 12, "x", "60", [] { read_key(); }, 12, false},
        {"from a moment between tenths", 0.437, 7.31, "x", "60", [] { read_key(); }, 9, false},
        {"past the pause limit", 0.25, 5.55, "x", "3", [] { read_key(); }, 8, true},
        {"across midnight", kToMidnight - 1.75, 3.2, "x", "60", [] { read_key(); }, 5, false},
        {"the clock of a fresh key", 0.6, 4.05, "x", "60", [] { read_fresh_key_with_clock(); }, 6, false},
        {"a blinking edit field", 0.33, 4.47, "ab\n", "60", [] { edit_line(10, 5, 4); }, 20, false},
        {"a full edit field", 0.5, 3.1, "abcdefg\n", "60", [] { edit_line(10, 5, 4); }, 16, false},
    };
    for (const Case& c : cases) {
        const Outcome each_tenth = rest_with(false, c);
        const Outcome long_sleeps = rest_with(true, c);
        ASSERT_EQ(long_sleeps.shown.size(), each_tenth.shown.size()) << c.name;
        for (std::size_t i = 0; i < each_tenth.shown.size(); ++i)
            ASSERT_TRUE(long_sleeps.shown[i] == each_tenth.shown[i])
                << c.name << ": the screen differs in tenth " << i << " at " << each_tenth.shown[i].at << " s";
        EXPECT_EQ(long_sleeps.waited, each_tenth.waited) << c.name;
        EXPECT_EQ(long_sleeps.last_key, each_tenth.last_key) << c.name;
        EXPECT_EQ(long_sleeps.edit_text, each_tenth.edit_text) << c.name;
        EXPECT_EQ(long_sleeps.log, each_tenth.log) << c.name;
        EXPECT_EQ(long_sleeps.log.find("Pause von") != std::string::npos, c.pause_noted) << c.name << ": " << long_sleeps.log;
        // Not a comparison of two wake-ups every tenth: the long sleeps
        // wake about once a second, and at each change of the blink.
        EXPECT_LE(long_sleeps.waits, c.most_waits) << c.name;
        EXPECT_GT(each_tenth.waits, 2 * long_sleeps.waits) << c.name;
    }
}

}  // namespace
