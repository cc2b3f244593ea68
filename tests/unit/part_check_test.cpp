/*
 * Compares a typed entry with the expected part of a dictation and checks which verdict comes
 * back, and which mark is named as forgotten. The part before it is passed too, because its ending
 * decides whether a small first letter is a slip at the start of a sentence or a plain error.
 * Table rows go through check_entry after conversion to code page 437; the last test turns
 * verdicts into the messages for the pupil.
 */
#include <gtest/gtest.h>

#include "dictation/part_check.h"
#include "platform/cp437.h"
#include "support/scenario.h"

namespace {

struct Case {
    const char* entry;
    const char* part;
    const char* previous;
    EntryVerdict verdict;
    // Stays zero except in MissingMark rows, where it is the character left out.
    char mark = 0;
};

TEST(CheckEntry, HintsAndErrors) {
    using V = EntryVerdict;
    // A hint needs exactly one slip: "er bellt laut." lacks only the capital and gets CapitalHint,
    // but "er bellt laut" lacks the full stop as well and is an Error. The same small letter after
    // "Hund," is an Error, since no sentence ended there, while after "Er ruft," an opening
    // quotation mark makes it a hint again. "Hau." for "Haus" counts as a wrong mark although the
    // part ends in a letter.
    const Case cases[] = {
        {"Er bellt laut.", "Er bellt laut.", "Bello ist ein Hund.", V::Right},
        {"er bellt laut.", "Er bellt laut.", "Bello ist ein Hund.", V::CapitalHint},
        {"Er bellt laut", "Er bellt laut.", "Bello ist ein Hund.", V::MissingMark, '.'},
        {"Er bellt laut!", "Er bellt laut.", "Bello ist ein Hund.", V::WrongMark},
        {"Er bellt laut?", "Er bellt laut.", "Bello ist ein Hund.", V::Error},
        {"er bellt laut", "Er bellt laut.", "Bello ist ein Hund.", V::Error},
        {"er belt laut.", "Er bellt laut.", "Bello ist ein Hund.", V::Error},
        {"Ar bellt laut.", "Er bellt laut.", "Bello ist ein Hund.", V::Error},  // another capital
        {"ar bellt laut.", "Er bellt laut.", "Bello ist ein Hund.", V::Error},
        {"Er belt laut.", "Er bellt laut.", "Bello ist ein Hund.", V::Error},
        {"er bellt laut.", "Er bellt laut.", "Bello ist ein Hund,", V::Error},
        {"", "Er bellt laut.", "Bello ist ein Hund.", V::Error},
        {"\"hallo, Bello!\"", "\"Hallo, Bello!\"", "Er ruft,", V::CapitalHint},
        {"Hau.", "Haus", ".", V::WrongMark},
        {"wir haben eine Katze.", "Wir haben eine Katze.", ".", V::CapitalHint},
        {"und lief nach draußen.", "und lief nach draußen.", "setzte die Mütze auf", V::Right},
        {"Und lief", "und lief", "auf", V::Error},
        {"über Nacht.", "Über Nacht.", ".", V::CapitalHint},
        {"Er sagt:", "Er sagt", ".", V::Error},  // one character too many
        {"Hallo", "Hallo\"", ".", V::MissingMark, '"'},
        {"Was machst du", "Was machst du?", ".", V::MissingMark, '?'},
        {"Dann ist er da", "Dann ist er da", ".", V::Right},
    };
    for (const Case& c : cases) {
        // Conversion makes an umlaut one byte, so comparing lengths and first letters works for
        // "über" as for "er".
        const EntryCheck got = check_entry(test::cp(c.entry), test::cp(c.part), test::cp(c.previous));
        // The mark is compared along with the verdict, so a stray mark beside a correct verdict
        // fails too.
        EXPECT_EQ(got, (EntryCheck{c.verdict, c.mark})) << "entry '" << c.entry << "' for '" << c.part << "'";
    }
}

// Each closing mark left out gives its own hint; each mark but the question
// mark typed in place of the last character is a wrong mark.
TEST(CheckEntry, EveryClosingMark) {
    for (const char mark : std::string(",.;:!?\"")) {
        const std::string part = std::string("Ja") + mark;
        EXPECT_EQ(check_entry("Ja", part, "."), (EntryCheck{EntryVerdict::MissingMark, mark})) << part;
        const EntryVerdict typed_for_a_letter = mark == '?' ? EntryVerdict::Error : EntryVerdict::WrongMark;
        // For the comma this checks "Jo," against "Jox": same length, only the last character
        // differs.
        EXPECT_EQ(check_entry(std::string("Jo") + mark, "Jox", "."), EntryCheck{typed_for_a_letter}) << mark;
    }
    EXPECT_EQ(check_entry("Ja", "Ja-", "."), EntryCheck{EntryVerdict::Error}) << "a dash is no closing mark";
}

TEST(CheckEntry, HintMessages) {
    // This message needs the code page literal for its ß; the others are plain ASCII, the same
    // bytes in both encodings.
    EXPECT_EQ(hint_message({EntryVerdict::CapitalHint}), "Aufpassen! Am Satzanfang großschreiben!"_cp);
    EXPECT_EQ(hint_message({EntryVerdict::MissingMark, '.'}), "Aufpassen! Du hast [.] vergessen!");
    EXPECT_EQ(hint_message({EntryVerdict::WrongMark}), "Aufpassen! Falsches Satzzeichen verwendet!");
    // An error has no hint text, so an empty result means there is nothing to show.
    EXPECT_EQ(hint_message({EntryVerdict::Error}), "");
}

}  // namespace
