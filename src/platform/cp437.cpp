/*
 * Turns CP437 text into UTF-8 through kToUnicode, one glyph per byte, control bytes included.
 */
#include "platform/cp437.h"

namespace cp437 {

void append_utf8(std::string& out, unsigned char byte) {
    const char32_t cp = kToUnicode[byte];
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Two-byte form: ß, byte 225, is U+00DF and becomes C3 9F.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes are enough, as no table entry exceeds U+FFFF.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string to_utf8(const std::string& cp437_text) {
    std::string out;
    out.reserve(cp437_text.size());
    for (unsigned char c : cp437_text) append_utf8(out, c);
    return out;
}

}  // namespace cp437
