// What the terminal shows: glyphs of all 256 bytes and the size message.
#include "platform/terminal/screen_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

#include "platform/cp437.h"
#include "platform/terminal/key_decoder.h"

using platform::terminal::decode_character;
using platform::terminal::glyph_for;
using platform::terminal::too_small_lines;

TEST(Glyphs, AllBytesRoundTripThroughUnicode) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const char32_t glyph = glyph_for(byte);
        if (b == 0) {
            EXPECT_EQ(glyph, U' ') << "byte 0 shows as a blank";
            continue;
        }
        EXPECT_EQ(cp437::from_unicode(glyph), b) << "byte " << b;
        EXPECT_TRUE(seen.insert(glyph).second) << "byte " << b << " shares its glyph";

        // Typing the glyph gives the byte back, unless that byte is a
        // control code (1..31, 127), which typing must never produce.
        const auto key = decode_character(glyph);
        if (b < 32 || b == 127) {
            EXPECT_FALSE(key.has_value()) << "byte " << b;
        } else {
            ASSERT_TRUE(key.has_value()) << "byte " << b;
            EXPECT_EQ(key->ch, b);
            EXPECT_EQ(key->scan, 0);
        }
    }
}

TEST(Glyphs, EveryGlyphIsOneColumnWide) {
    // A glyph two columns wide (or one the locale cannot show) would shift
    // the rest of its row.
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(glyph_for(static_cast<std::uint8_t>(b)))), 1) << "byte " << b;
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(TooSmallMessage, NamesBothSizesAndFitsTheWindow) {
    for (auto [columns, rows] : {std::pair{79, 25}, {70, 20}, {30, 10}, {12, 5}, {1, 1}, {200, 10}}) {
        const auto lines = too_small_lines(columns, rows);
        std::wstring all;
        for (const auto& line : lines) {
            EXPECT_LE(static_cast<int>(line.size()), std::min(columns, 80)) << columns << " x " << rows;
            EXPECT_FALSE(line.empty());
            all += line + L' ';
        }
        if (columns < 12) continue;  // words are cut there
        EXPECT_NE(all.find(L"zu klein"), std::wstring::npos) << columns << " x " << rows;
        EXPECT_NE(all.find(L"80 x 25"), std::wstring::npos);
        EXPECT_NE(all.find(std::to_wstring(columns) + L" x " + std::to_wstring(rows)), std::wstring::npos);
    }
}
