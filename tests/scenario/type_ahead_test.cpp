// Keys pressed before the program looks for them (typed ahead while it was
// busy) are dropped wherever a key must be meant for what is now on the
// screen: a fresh key, the reading countdown, the selection list. The keys
// typed while a cloze text is prepared are dropped as the cloze module's
// own test shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dictation/show_part.h"
#include "input/keys.h"
#include "pupils/selection_list.h"
#include "support/scenario.h"

namespace {

struct Place {
    std::string name;
    std::function<void(test::Scenario&)> keys;  // a key typed ahead, then the keys meant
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

TEST(TypeAhead, EveryPlaceThatWantsAFreshKeyDropsTheKeysTypedBefore) {
    const std::vector<Place> places = {
        {"a fresh key", [](test::Scenario& s) { s.type_ahead("a").type("b"); }, [] { read_fresh_key(); },
         [](test::Scenario&) { EXPECT_EQ(LastKey, "b"); }},
        {"a fresh key with the clock", [](test::Scenario& s) { s.type_ahead("a").type("b"); },
         [] { read_fresh_key_with_clock(); }, [](test::Scenario&) { EXPECT_EQ(LastKey, "b"); }},
        // A space bar typed before the countdown does not cut it short.
        {"the reading countdown", [](test::Scenario& s) { s.key_ahead(" ").wait(10); }, [] { reading_pause(5); },
         [](test::Scenario& s) { EXPECT_DOUBLE_EQ(s.backend().total_waited(), 5.0); }},
        // An ENTER typed before the list is seen does not take its first entry.
        {"the selection list", [](test::Scenario& s) { s.key_ahead("Enter").key("Down").key("Enter"); },
         [] {
             two_entries();
             choose_from_list(8, 55, "Test");
         },
         [](test::Scenario&) { EXPECT_EQ(SelectedName, "BEN"); }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        test::Scenario scenario;
        place.keys(scenario);
        scenario.run(place.procedure);
        place.check(scenario);
    }
}

}  // namespace
