/*
 * Maps a curses key code or a typed character to a RawKey, in which either the character or the
 * scan code is 0. The caller has to choose the function by what get_wch returned, because the
 * numbers overlap: 258 is KEY_DOWN as a code but U+0102 as a character.
 */
#include "platform/terminal/key_decoder.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include "platform/cp437.h"

namespace platform::terminal {

namespace {

RawKey extended(std::uint8_t scan_code) { return RawKey{0, scan_code}; }
RawKey plain(std::uint8_t ch) { return RawKey{ch, 0}; }

}  // namespace

std::optional<RawKey> decode_key_code(int code) {
    // Needs the scan codes of F1 to F10 to follow each other without a gap: KEY_F(3) gives
    // scan::kF1 + 2. F11 and above end in the default case and give nothing.
    if (code >= KEY_F(1) && code <= KEY_F(10))
        return extended(static_cast<std::uint8_t>(scan::kF1 + (code - KEY_F(1))));
    switch (code) {
        case KEY_LEFT: return extended(scan::kLeft);
        case KEY_RIGHT: return extended(scan::kRight);
        case KEY_UP: return extended(scan::kUp);
        case KEY_DOWN: return extended(scan::kDown);
        case KEY_BTAB: return extended(scan::kShiftTab);
        // Some terminals name the editing keys after the keypad or the
        // old "find"/"select" keys.
        case KEY_HOME: case KEY_A1: case KEY_FIND: return extended(scan::kHome);
        case KEY_END: case KEY_C1: case KEY_SELECT: return extended(scan::kEnd);
        case KEY_PPAGE: case KEY_A3: return extended(scan::kPageUp);
        case KEY_NPAGE: case KEY_C3: return extended(scan::kPageDown);
        case KEY_DC: return extended(scan::kDelete);
        case KEY_IC: return extended(scan::kInsert);
        case KEY_ENTER: return plain(13);
        case KEY_BACKSPACE: return plain(8);
        default: return std::nullopt;
    }
}

std::optional<RawKey> decode_character(char32_t ch) {
    switch (ch) {
        case U'\r': case U'\n': return plain(13);
        case 27: return plain(27);
        case U'\t': return plain(9);
        case 8: case 127: return plain(8);
        default: break;
    }
    // Must come after the switch, which has already taken 8, 9, 10 and 13; so Ctrl+J (10) arrives
    // as Enter, while Ctrl+C stays 3.
    if (ch >= 1 && ch <= 26) return plain(static_cast<std::uint8_t>(ch));  // Ctrl+letter
    if (ch < 32) return std::nullopt;  // Ctrl+@, Ctrl+\ ] ^ _
    // U+263A, for example, is byte 1 in code page 437 and would pass for Ctrl+A without the check
    // below.
    const int byte = cp437::from_unicode(ch);
    // 127 is the house glyph in code page 437 but DEL to every program.
    if (byte < 32 || byte == 127) return std::nullopt;
    return plain(static_cast<std::uint8_t>(byte));
}

}  // namespace platform::terminal
