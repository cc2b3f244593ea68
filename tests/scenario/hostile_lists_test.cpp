// List files as a careless or hostile hand may leave them: megabytes of
// empty names, more entries than the list holds, fields read one after the
// other, and a text changed between two reads of its fields.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "support/scenario.h"

namespace {

class HostileLists : public ::testing::Test {
protected:
    test::Scenario scenario;

    void load(const std::string& bytes) {
        scenario.as_data_folder().write("LISTE.DAT", bytes);
        LoadPath = scenario.program_folder() + "\\LISTE.DAT";
        LoadName = "Liste";
        ASSERT_EQ(scenario.run(load_text_file), test::Ending::Finished);
    }

    static int entries() {
        int n = 0;
        while (n + 1 < kListSlots && !ListNames[static_cast<std::size_t>(n + 1)].empty()) ++n;
        return n;
    }
};

TEST_F(HostileLists, EmptyNamesAreSkippedAndTheEntriesAfterThemKept) {
    load(std::string(1'000'000, '|') + "Anna | Klasse 2a |\r\n");
    ASSERT_EQ(LoadedFieldCount, 1'000'002);
    fill_list_from_pairs();
    ASSERT_EQ(entries(), 1);
    EXPECT_EQ(ListNames[1], "ANNA");
    EXPECT_EQ(ListDescriptions[1], "Klasse 2a");
}

TEST_F(HostileLists, NoMoreEntriesThanTheListHolds) {
    std::string text;
    for (int n = 999; n >= 0; --n) {  // in falling order: the first 198 of the file are taken, then sorted
        char line[40];
        std::snprintf(line, sizeof line, "N%03d | Eintrag %d |\r\n", n, n);
        text += line;
    }
    load(text);
    fill_list_from_pairs();
    ASSERT_EQ(entries(), kMaxListEntries);
    EXPECT_EQ(ListNames[1], "N802");
    EXPECT_EQ(ListNames[kMaxListEntries], "N999");
    EXPECT_EQ(ListDescriptions[kMaxListEntries], "Eintrag 999");
    EXPECT_TRUE(ListNames[kMaxListEntries + 1].empty()) << "slot 199 ends the list";
}

TEST_F(HostileLists, FieldsReadOneAfterTheOther) {
    std::string text;
    for (int n = 1; n <= 50'000; ++n) text += " T" + std::to_string(n) + " |";
    load(text);
    ASSERT_EQ(LoadedFieldCount, 50'000);
    for (int n = 1; n <= LoadedFieldCount; ++n) ASSERT_EQ(get_field(n), "T" + std::to_string(n));
    EXPECT_EQ(get_field(LoadedFieldCount + 1), "") << "after the last bar: no field";
    EXPECT_EQ(get_field(7), "T7") << "and back again";
}

// Fields come from the text as it is now after every change the loader
// and the callers make: a new text of another length, a text assigned anew
// and read from its first field, a change in place of the field read next,
// a bar put into it.
TEST_F(HostileLists, FieldsFollowTheChangesOfTheText) {
    LoadedText = "|ab|c|\n";
    EXPECT_EQ(get_field(1), "ab");
    LoadedText = "|a|bc|d|\n";
    EXPECT_EQ(get_field(2), "bc");
    LoadedText = "||b|c|\n";  // as long as the first text, other bars
    EXPECT_EQ(get_field(1), "");
    EXPECT_EQ(get_field(2), "b");
    LoadedText[4] = 'x';  // the field read next, changed in place
    EXPECT_EQ(get_field(3), "x");
    LoadedText = "|eins|zwei|drei|\n";
    EXPECT_EQ(get_field(2), "zwei");
    LoadedText.replace(6, 4, "vier");
    EXPECT_EQ(get_field(2), "vier") << "the same field again";
    EXPECT_EQ(get_field(3), "drei");
    EXPECT_EQ(get_field(1), "eins") << "back to the start";
    LoadedText[8] = '|';  // a bar put into the field read next
    EXPECT_EQ(get_field(2), "vi");
    EXPECT_EQ(get_field(3), "r") << "the field after the new bar";
    EXPECT_EQ(get_field(4), "drei");
}

}  // namespace
