// Keys as curses delivers them, turned into the BIOS keys the program reads.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#define NCURSES_NOMACROS
#include <curses.h>

using platform::RawKey;
using platform::terminal::decode_character;
using platform::terminal::decode_key_code;
namespace scan = platform::scan;

namespace {

// A dropped key and a decoded one both become plain text, so that EXPECT_EQ can compare them and
// print them on failure: {0, 62} gives "ch 0 scan 62", an empty optional "nothing".
std::string show(const std::optional<RawKey>& key) {
    if (!key) return "nothing";
    return "ch " + std::to_string(key->ch) + " scan " + std::to_string(key->scan);
}

// The explicit optional picks the overload above; the bare key would choose this function again
// and recurse without end.
std::string show(RawKey key) { return show(std::optional<RawKey>(key)); }

std::string hex(unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", value);
    return buf;
}

}  // namespace

TEST(KeyDecoder, FunctionKeysGiveBiosKeys) {
    struct Case {
        const char* name;
        int code;
        RawKey expected;
    };
    // Keys without a character carry ch 0 and are told apart by scan code; Enter and Backspace
    // carry their character and scan 0. F4 and F9 follow from the BIOS numbering, where F1 is 59:
    // 59 + 3 = 62 and 59 + 8 = 67.
    const Case cases[] = {
        {"left", KEY_LEFT, {0, scan::kLeft}},        {"right", KEY_RIGHT, {0, scan::kRight}},
        {"up", KEY_UP, {0, scan::kUp}},              {"down", KEY_DOWN, {0, scan::kDown}},
        {"Shift+TAB", KEY_BTAB, {0, scan::kShiftTab}},
        {"F1", KEY_F(1), {0, scan::kF1}},            {"F2", KEY_F(2), {0, scan::kF2}},
        {"F3", KEY_F(3), {0, scan::kF3}},            {"F4", KEY_F(4), {0, 62}},
        {"F9", KEY_F(9), {0, 67}},                   {"F10", KEY_F(10), {0, scan::kF10}},
        {"Home", KEY_HOME, {0, scan::kHome}},        {"End", KEY_END, {0, scan::kEnd}},
        {"keypad Home", KEY_A1, {0, scan::kHome}},   {"keypad End", KEY_C1, {0, scan::kEnd}},
        {"Find (Home)", KEY_FIND, {0, scan::kHome}}, {"Select (End)", KEY_SELECT, {0, scan::kEnd}},
        {"PgUp", KEY_PPAGE, {0, scan::kPageUp}},     {"PgDn", KEY_NPAGE, {0, scan::kPageDown}},
        {"keypad PgUp", KEY_A3, {0, scan::kPageUp}}, {"keypad PgDn", KEY_C3, {0, scan::kPageDown}},
        {"Delete", KEY_DC, {0, scan::kDelete}},      {"Insert", KEY_IC, {0, scan::kInsert}},
        {"keypad Enter", KEY_ENTER, {13, 0}},        {"Backspace", KEY_BACKSPACE, {8, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(decode_key_code(c.code)), show(c.expected)) << c.name;
}

// The result must be an empty optional: a key of zeros would show as "ch 0 scan 0" and fail.
TEST(KeyDecoder, OtherFunctionKeysGiveNothing) {
    // A resize is the backend's business; keys the program never knew
    // (F11, the keypad centre, Ctrl+arrow codes above KEY_MAX) are dropped.
    for (int code : {KEY_RESIZE, KEY_F(11), KEY_F(12), KEY_F(13), KEY_B2, KEY_MOUSE, KEY_MAX + 5})
        EXPECT_EQ(show(decode_key_code(code)), "nothing") << "code " << code;
}

TEST(KeyDecoder, ControlCharactersGiveTheirBytes) {
    struct Case {
        const char* name;
        char32_t ch;
        RawKey expected;
    };
    // Terminals differ in what they send, so CR and LF both count as Enter (13), DEL and Ctrl+H
    // both as Backspace (8). Ctrl+A, Ctrl+C and Ctrl+Z keep the letter's place in the alphabet: 1,
    // 3 and 26.
    const Case cases[] = {
        {"CR", U'\r', {13, 0}},        {"LF", U'\n', {13, 0}},       {"ESC", 27, {27, 0}},
        {"TAB", U'\t', {9, 0}},        {"DEL", 127, {8, 0}},         {"Ctrl+H", 8, {8, 0}},
        {"Ctrl+A", 1, {1, 0}},         {"Ctrl+C", 3, {3, 0}},        {"Ctrl+Z", 26, {26, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(decode_character(c.ch)), show(c.expected)) << c.name;
}

TEST(KeyDecoder, TypedTextGoesThroughCodePage437) {
    struct Case {
        const char* name;
        char32_t ch;
        std::uint8_t byte;
    };
    // ASCII keeps its value, but ä is 228 in Unicode and 132 on the code page. The no-break space
    // must give 255 and not the blank's 32.
    const Case cases[] = {
        {"a", U'a', 97},  {"blank", U' ', 32}, {"~", U'~', 126}, {"ä", U'ä', 132}, {"ö", U'ö', 148},
        {"ü", U'ü', 129}, {"Ä", U'Ä', 142},    {"Ö", U'Ö', 153}, {"Ü", U'Ü', 154}, {"ß", U'ß', 225},
        {"é", U'é', 130}, {"°", U'°', 248},    {"½", U'½', 171}, {"no-break space", 0xA0, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(decode_character(c.ch)), show(RawKey{c.byte, 0})) << c.name;
}

// A glyph passed on as its byte could act as a key: ♪ is 13 on the code page, the same as Enter,
// and ☺ is 1, the same as Ctrl+A.
TEST(KeyDecoder, TextNeverBecomesAControlKey) {
    // Glyphs whose code page 437 byte is a control code, characters the code
    // page lacks, and the control bytes that are no Ctrl+letter.
    const char32_t dropped[] = {U'↑', U'☺', U'♪', U'⌂', U'€', U'„', 0x1F600, 0xFFFD, 0, 28, 29, 30, 31};
    for (char32_t ch : dropped)
        EXPECT_EQ(show(decode_character(ch)), "nothing") << hex(static_cast<unsigned>(ch));
}
