// Code page 437: the one table between the program's bytes and Unicode.
//
// Every text the program holds is CP437, one byte per character. The terminal
// backend maps bytes to Unicode on output and typed Unicode back to bytes; the
// "..."_cp literal converts UTF-8 source text at compile time. All three use
// this table, so they cannot drift apart.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace cp437 {

// Unicode code point shown for each byte. 0 stands for itself (drawn as a
// blank by the terminal); 1..31 and 127 are the classic screen glyphs.
inline constexpr std::array<char32_t, 256> kToUnicode = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0x00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 0x10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 0x20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 0x30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 0x40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 0x50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 0x60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 0x70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The byte for a code point, or -1 when code page 437 has no such character.
constexpr int from_unicode(char32_t cp) {
    if (cp < 0x80 && cp != 0x7F) return static_cast<int>(cp);
    for (int b = 0; b < 256; ++b)
        if (kToUnicode[static_cast<std::size_t>(b)] == cp) return b;
    return -1;
}

// The capital of a small letter's code point, for the alphabets code page
// 437 draws from: Latin (a-z, U+00E0..U+00FE without the division sign) and
// Greek (U+03B1..U+03C9 without the final sigma). Every other code point is
// its own capital; the sharp s and the micro sign have none.
constexpr char32_t capital_of(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') return cp - 0x20;
    if (cp >= 0x00E0 && cp <= 0x00FE && cp != 0x00F7) return cp - 0x20;
    if (cp >= 0x03B1 && cp <= 0x03C9 && cp != 0x03C2) return cp - 0x20;
    return cp;
}

// The one upper-case table of the program, built from the glyph table: a
// byte whose small letter has its capital in the code page (a/A, ä/Ä, æ/Æ,
// é/É, σ/Σ, ...) becomes that capital; every other byte (à, ß, ÿ, ...,
// which have no capital here) stays. Names compared by the program and
// names looked up on the disk are folded with it alike.
inline constexpr std::array<unsigned char, 256> kUpperCase = [] {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const int capital = from_unicode(capital_of(kToUnicode[static_cast<std::size_t>(b)]));
        table[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b >= 32 && capital >= 0 ? capital : b);
    }
    return table;
}();

constexpr unsigned char upper_case(unsigned char c) { return kUpperCase[c]; }

// Decodes one UTF-8 sequence starting at s[i]; advances i. Returns 0xFFFD
// for a malformed sequence (one byte is consumed then). An overlong form
// (E0 82 AC for U+00AC, C0 80 for NUL), a surrogate and a value beyond
// U+10FFFF are malformed too: each character has one spelling only, so
// two different byte strings never decode to the same name.
constexpr char32_t decode_utf8(const char* s, std::size_t n, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    const int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= n) { ++i; return extra == 0 ? b0 : 0xFFFD; }
    char32_t cp = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b >> 6) != 2) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (b & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) { ++i; return 0xFFFD; }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Appends the UTF-8 form of one byte's glyph to out.
void append_utf8(std::string& out, unsigned char byte);

// UTF-8 text of a whole CP437 string (for messages outside the screen).
std::string to_utf8(const std::string& cp437_text);

// --- compile-time literal -------------------------------------------------

template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    constexpr Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

template <std::size_t N>
struct Converted {
    char bytes[N]{};
    std::size_t length = 0;
};

template <std::size_t N>
constexpr Converted<N> convert(const Utf8Literal<N>& lit) {
    Converted<N> out;
    std::size_t i = 0;
    const std::size_t n = N - 1;  // without the terminating NUL
    while (i < n) {
        const char32_t cp = decode_utf8(lit.text, n, i);
        const int b = from_unicode(cp);
        if (b < 0) throw "character not in code page 437";  // compile-time error
        out.bytes[out.length++] = static_cast<char>(b);
    }
    return out;
}

}  // namespace cp437

// "Lückentexte"_cp is the CP437 string of the UTF-8 literal, converted while
// compiling; a character that code page 437 lacks stops the build.
template <cp437::Utf8Literal L>
std::string operator""_cp() {
    static constexpr auto converted = cp437::convert(L);
    return std::string(converted.bytes, converted.length);
}
