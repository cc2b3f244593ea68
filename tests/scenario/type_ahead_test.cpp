// Keys pressed before the program looks for them (typed ahead while it was
// busy) are dropped wherever a key must be meant for what is now on the
// screen: a fresh key, the reading countdown, the selection list, the error
// message of a dictation part, the times table's complete table. The keys
// typed while a cloze text is prepared are dropped as the cloze module's
// own test shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "arithmetic/times_table_drill.h"
#include "arithmetic/times_table_tasks.h"
#include "dictation/dictation_state.h"
#include "dictation/part_speech.h"
#include "dictation/show_part.h"
#include "dictation/type_part.h"
#include "input/keys.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "state/typing_position.h"
#include "support/dictation_fixture.h"
#include "support/drill_pupil.h"
#include "support/scenario.h"

namespace {

// One place: a key typed ahead, the keys meant, the procedure and what it
// must have taken from the keys meant.
struct Place {
    std::string name;
    std::function<void(test::Scenario&)> keys;
    std::function<void()> procedure;
    std::function<void(test::Scenario&)> check;
};

void two_entries() {
    reset_selection_list();
    ListNames[1] = "ANNA";
    ListDescriptions[1] = "Anna";
    ListNames[2] = "BEN";
    ListDescriptions[2] = "Ben";
    ListEnd = 3;
}

// A part typed wrong, then a key typed ahead while the error is counted:
// the error message still waits for a key of its own.
void error_message_of_a_dictation_part() {
    test::DictationDesk desk;
    desk.at_second_part_of_bello();
    desk.pupil.plan = test::plan_of({{{test::Ask::Entry, 1}, {"Er belt laut.", "Enter", "ahead x"}},
                                     {{test::Ask::Entry, 2}, {"Er bellt laut.", "Enter"}}});
    bool typed_right = false;
    desk.scenario.run([&] { typed_right = type_part(); });
    EXPECT_TRUE(typed_right);
    EXPECT_EQ(desk.pupil.asked(test::Ask::ErrorKey), 1) << "the key typed ahead answered the error message";
}

// The last task answered, then a key typed ahead while the drill ends: the
// complete table still waits for a key of its own. The drill drops such
// keys before it shows the table, and wait_any_key drops them again after
// the table's 3 s, so either drop alone holds this row.
void complete_times_table() {
    test::Scenario scenario;
    test::DrillPupil pupil;
    reset_times_table_drill();
    platform::install_backend(&pupil);
    scenario.logged_in_as("ANNA");
    pupil.plan = [](test::Prompt prompt, int nth) -> std::optional<std::vector<std::string>> {
        if (prompt == test::Prompt::AfterAnswer && nth == 81) return std::vector<std::string>{" ", "ahead x"};
        return std::nullopt;
    };
    ASSERT_EQ(scenario.run(run_times_table_drill), test::Ending::Finished) << scenario.last_step();
    EXPECT_EQ(pupil.prompts(test::Prompt::AnyKey), 2) << "the complete table, then the score window";
}

TEST(TypeAhead, EveryPlaceThatWantsAFreshKeyDropsTheKeysTypedBefore) {
    const std::vector<Place> places = {
        {"a fresh key", [](test::Scenario& s) { s.type_ahead("a").type("b"); }, [] { read_fresh_key(); },
         [](test::Scenario&) { EXPECT_EQ(LastKey, "b"); }},
        {"a fresh key with the clock", [](test::Scenario& s) { s.type_ahead("a").type("b"); },
         [] { read_fresh_key_with_clock(); }, [](test::Scenario&) { EXPECT_EQ(LastKey, "b"); }},
        // A space bar typed before the countdown does not cut it short.
        {"the reading countdown", [](test::Scenario& s) { s.key_ahead(" ").wait(10); }, [] { reading_pause(5); },
         [](test::Scenario& s) { EXPECT_DOUBLE_EQ(s.backend().total_waited(), 5.0); }},
        // Nor does one typed while a part is heard: speech drops no other keys.
        {"the reading countdown of a part heard", [](test::Scenario& s) { s.key_ahead(" ").wait(30); },
         [] {
             DictationSpeech = "hoeren";
             begin_part_speech();
             CurrentPart = "Er bellt laut.";
             show_part();
             DictationSpeech.clear();
         },
         [](test::Scenario& s) {
             ASSERT_EQ(s.backend().speech().size(), 1u);
             // Said in 4 x 60 / 110 s, found over within the next tenth; then 7 s to read.
             EXPECT_NEAR(s.backend().total_waited(), 2.2 + 7.0, 1e-9);
         }},
        // An ENTER typed before the list is seen does not take its first entry.
        {"the selection list", [](test::Scenario& s) { s.key_ahead("Enter").key("Down").key("Enter"); },
         [] {
             two_entries();
             choose_from_list(8, 55, "Test");
         },
         [](test::Scenario&) { EXPECT_EQ(SelectedName, "BEN"); }},
        // These two need a pupil in front of the screen: their keys come
        // after a whole part typed, or a whole drill.
        {"the error message of a dictation part", nullptr, error_message_of_a_dictation_part, nullptr},
        {"the times table's complete table", nullptr, complete_times_table, nullptr},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        if (!place.keys) {
            place.procedure();
            continue;
        }
        test::Scenario scenario;
        place.keys(scenario);
        scenario.run(place.procedure);
        place.check(scenario);
    }
}

}  // namespace
