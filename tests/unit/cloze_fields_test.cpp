/*
 * Checks by example how the cloze helpers cut delimited fields out of a text, strip a leading
 * character, and write and read two-character numbers; no state passes between the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloze/cloze_text.h"

namespace {

TEST(ClozeFields, NthFieldAndTheDelimiterAfterIt) {
    struct Case {
        std::string text;
        int n;
        std::string field;
        // One past the index of the closing delimiter: Hund in |Hund|Katze| closes at index 5,
        // which gives 6. It is 0 when no delimiter closes the field.
        std::size_t end;
    };
    const std::vector<Case> cases = {
        {"|Hund|Katze|", 1, "Hund", 6},
        {"|Hund|Katze|", 2, "Katze", 12},
        {"|Hund|Katze|", 3, "", 0},       // no fourth delimiter
        {"|Hund||Katze|", 2, " ", 7},     // empty field: one blank
        {"|Hund|Katze", 2, "", 0},        // the tail after the last delimiter
        {"@01|Hund|@ Katze |", 2, "@ Katze ", 18},  // text before the first delimiter is skipped
        {"\n|erste\nzweite\n", 2, "zweite", 15},
        {"", 1, "", 0},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a miss passes only if the call itself writes 0.
        std::size_t end = 99;
        // A text that holds a line feed is split at line feeds, and its bars count as plain text.
        EXPECT_EQ(nth_field(c.text, c.n, c.text.find('\n') == std::string::npos ? '|' : '\n', &end), c.field)
            << c.text << " field " << c.n;
        EXPECT_EQ(end, c.end) << c.text << " field " << c.n;
    }
}

TEST(ClozeFields, DropLeadingTakesOnlyTheGivenFirstCharacter) {
    EXPECT_EQ(drop_leading("@Hund", '@'), "Hund");
    EXPECT_EQ(drop_leading("@@Hund", '@'), "@Hund");
    EXPECT_EQ(drop_leading("Hund@", '@'), "Hund@");
    EXPECT_EQ(drop_leading("", '@'), "");
}

TEST(ClozeFields, NumberMarkerWritesTwoDigits) {
    struct Case {
        std::string line;
        int p, gap;
        std::string numbered;
    };
    // p is the marker's position counted from 1, so the digits start at index p; a gap of 100
    // keeps only its last two digits.
    const std::vector<Case> cases = {
        {"Der @01 bellt.\n", 5, 7, "Der @07 bellt.\n"},
        {"Der @01 bellt.\n", 5, 42, "Der @42 bellt.\n"},
        {"Der @01 bellt.\n", 5, 100, "Der @00 bellt.\n"},
        {"~ab\n", 1, 3, "~03\n"},
        // A marker at the end of its line: the line feed stays the end.
        {"Ende @5\n", 6, 12, "Ende @12\n"},
        {"Ende @\n", 6, 12, "Ende @12\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(number_marker(c.line, c.p, c.gap), c.numbered) << c.line << " gap " << c.gap;
}

TEST(ClozeFields, DefinitionNumberFromTwoCharacters) {
    struct Case {
        std::string chars;
        int number;
    };
    // A blank on either side of the digit does no harm, a bar ends the number, and without a digit
    // the result is 0.
    const std::vector<Case> cases = {{"07", 7}, {" 7", 7}, {"7 ", 7}, {"1|", 1}, {"50", 50}, {"ab", 0}, {"  ", 0}, {"-3", -3}};
    for (const Case& c : cases) EXPECT_EQ(definition_number(c.chars), c.number) << '"' << c.chars << '"';
}

}  // namespace
