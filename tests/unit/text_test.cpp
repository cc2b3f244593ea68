/*
 * Pins down the text helpers and the code page 437 conversion beneath them. The first half covers
 * number wording, trimming, capitals, Windows letters and numbers read from settings; the second
 * half checks the conversion table in both directions. Expected texts with umlauts are built by
 * the _cp literal, so those tests rely on the same table the last ones check.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "screen/text.h"

TEST(NumberText, BlankBeforeNonNegativeMinusBeforeNegative) {
    EXPECT_EQ(number_text(0), " 0");
    EXPECT_EQ(number_text(5), " 5");
    EXPECT_EQ(number_text(81), " 81");
    EXPECT_EQ(number_text(-3), "-3");
}

// The counts the program and its tools print, for none, one and two.
TEST(Counted, NounAgreesWithTheCount) {
    struct Case { long long n; std::string one, many, none, text; };
    // An empty word for none means the digit is printed: "0 Aufgaben" beside "keine Teile". Only
    // exactly 1 takes the singular, so -1 gives "-1 Sekunden".
    for (const Case& c : std::vector<Case>{
             {0, "Teil", "Teile", "keine", "keine Teile"},
             {1, "Teil", "Teile", "keine", "1 Teil"},
             {2, "Teil", "Teile", "keine", "2 Teile"},
             {0, "Aufgabe", "Aufgaben", "", "0 Aufgaben"},
             {1, "Aufgabe", "Aufgaben", "", "1 Aufgabe"},
             {2, "Aufgabe", "Aufgaben", "", "2 Aufgaben"},
             {1, "weiterer", "weitere", "", "1 weiterer"},
             {2, "weiterer", "weitere", "", "2 weitere"},
             {1, "Eintrag", "Einträge"_cp, "", "1 Eintrag"},
             {2, "Eintrag", "Einträge"_cp, "", "2 Einträge"_cp},
             {1, "Sekunde", "Sekunden", "", "1 Sekunde"},
             {0, "Sekunde", "Sekunden", "", "0 Sekunden"},
             {-1, "Sekunde", "Sekunden", "keine", "-1 Sekunden"},
             {12, "Datei", "Dateien", "keine", "12 Dateien"}}) {
        EXPECT_EQ(counted(c.n, c.one, c.many, c.none), c.text) << c.n << " " << c.one;
    }
}

TEST(TrimBlanks, Cases) {
    struct Case { std::string in, out; };
    // A single blank at the end stays, as in "a b ", and a lone blank is kept whole, while a
    // single blank in front goes. Two blanks at the end are both removed.
    for (const Case& c : std::vector<Case>{
             {"", ""}, {" ", " "}, {"a", "a"}, {"  ", ""}, {"     ", ""},
             {"  Gast  ", "Gast"}, {"a b ", "a b"}, {" x", "x"}}) {
        // A copy, because trim_blanks changes its argument as well as returning the result; both
        // are checked.
        std::string text = c.in;
        EXPECT_EQ(trim_blanks(text), c.out) << "[" << c.in << "]";
        EXPECT_EQ(text, c.out) << "argument changed too: [" << c.in << "]";
    }
}

TEST(UpperCase, LettersAndUmlautsButNotSharpS) {
    EXPECT_EQ(upper_case("abc xyz 19"), "ABC XYZ 19");
    EXPECT_EQ(upper_case("äöüéñåç"_cp), "ÄÖÜÉÑÅÇ"_cp);
    EXPECT_EQ(upper_case("ß"_cp), "ß"_cp);
    EXPECT_EQ(upper_case("li"), "LI");
    // Every small letter whose capital the code page has, and none other:
    // the name checks and the file look-up share this one table.
    EXPECT_EQ(upper_case("æσφ"_cp), "ÆΣΦ"_cp);
    EXPECT_EQ(upper_case("àâêëèïîìôòûùÿáíóúµαπ"_cp), "àâêëèïîìôòûùÿáíóúµαπ"_cp) << "no capital in the code page";
    // Applying the function twice must change nothing more, whatever the byte; this catches a
    // table entry that maps a capital on to another letter.
    for (int c = 0; c < 256; ++c) {
        const unsigned char upper = upper_case_char(static_cast<unsigned char>(c));
        EXPECT_EQ(upper_case_char(upper), upper) << "a capital stays, byte " << c;
    }
}

TEST(AnsiToDos, GermanLettersOnly) {
    // The Windows bytes for the three umlauts, large and small in turn, and ß.
    const std::string windows = "\xC4\xE4\xD6\xF6\xDC\xFC\xDF";
    EXPECT_EQ(ansi_to_dos(windows), "ÄäÖöÜüß"_cp);
    // Bytes outside those seven letters pass through unchanged, even above 127.
    EXPECT_EQ(ansi_to_dos("plain text \xE2"), "plain text \xE2");
}

TEST(TextValue, LeadingNumberOfATeachersSetting) {
    EXPECT_EQ(text_value(""), 0);
    EXPECT_EQ(text_value("60"), 60);
    EXPECT_EQ(text_value("  120 Sekunden"), 120);
    EXPECT_EQ(text_value("ja"), 0);
    EXPECT_EQ(text_value("-2.5"), -2.5);
}

// A whole number of it, within a long's range: a setting of 30 digits (or
// of 400, beyond any double) counts as the largest long, not as a
// conversion the processor cannot make.
TEST(TextValue, WholeNumberStaysWithinALong) {
    // Fractions are cut towards zero, so -2.5 gives -2. The 19-digit case is the largest 64-bit
    // long; a double rounds it up to 2^63, one too many, so the limit has to be applied before the
    // conversion.
    const std::vector<std::pair<std::string, long>> cases = {
        {"", 0}, {"60 s", 60}, {"-2.5", -2}, {"2.9", 2}, {"9223372036854775807", LONG_MAX}, {"555555555555555555555555555555", LONG_MAX},
        {"-555555555555555555555555555555", LONG_MIN}, {std::string(400, '9'), LONG_MAX}, {"-" + std::string(400, '9'), LONG_MIN}};
    for (const auto& [text, whole] : cases) EXPECT_EQ(text_whole_value(text), whole) << text.substr(0, 40);
}

TEST(Cp437Literal, OneBytePerCharacter) {
    // In UTF-8 the word takes 12 bytes, because ü needs two.
    EXPECT_EQ("Lückentexte"_cp.size(), 11u);
    EXPECT_EQ("ESC aktiviert Menü"_cp.size(), 18u);
    EXPECT_EQ("Lückentexte"_cp[1], static_cast<char>(129));
    // The arrows sit on control codes. The blank after each one also ends the hex escape, which
    // would otherwise swallow a following hex digit.
    EXPECT_EQ("← → ↓ ↑ "_cp, std::string("\x1B \x1A \x19 \x18 "));
    EXPECT_EQ("┌─┐│└┘▒░▓█"_cp, "\xDA\xC4\xBF\xB3\xC0\xD9\xB1\xB0\xB2\xDB");
}

TEST(Cp437Table, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        // This holds only if no character stands twice in the table, since the way back yields a
        // single byte.
        EXPECT_EQ(cp437::from_unicode(cp437::kToUnicode[static_cast<std::size_t>(b)]), b) << "byte " << b;
        std::string utf8;
        cp437::append_utf8(utf8, static_cast<unsigned char>(b));
        std::size_t i = 0;
        EXPECT_EQ(cp437::decode_utf8(utf8.data(), utf8.size(), i), cp437::kToUnicode[static_cast<std::size_t>(b)]);
        // The index must end just behind the character, or a loop over longer text would skip or
        // repeat bytes.
        EXPECT_EQ(i, utf8.size());
    }
}

TEST(Cp437Table, CharactersItLacksAreRefused) {
    EXPECT_EQ(cp437::from_unicode(U'€'), -1);
    // DEL is refused, so byte 127 of the table stands for some other character.
    EXPECT_EQ(cp437::from_unicode(0x7F), -1);
    const char broken[] = "\xC3";
    std::size_t i = 0;
    // A lead byte with nothing after it gives the replacement character and still moves the index
    // by one, so a decoding loop cannot stall or read past the end.
    EXPECT_EQ(cp437::decode_utf8(broken, 1, i), 0xFFFDu);
    EXPECT_EQ(i, 1u);
}
