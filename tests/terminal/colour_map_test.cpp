// DOS attributes on terminals with 256, 16 and 8 colours and none.
#include "platform/terminal/colour_map.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using platform::terminal::CellStyle;
using platform::terminal::ColourPlan;
using platform::terminal::dos_to_ansi;

namespace {

struct Shown {
    int fg = -1;  // curses colours; -1: the default pair
    int bg = -1;
    bool bold = false;
    bool reverse = false;

    friend bool operator==(const Shown&, const Shown&) = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "fg " << s.fg << " bg " << s.bg << (s.bold ? " bold" : "") << (s.reverse ? " reverse" : "");
}

// What a cell of the attribute looks like, following its pair to the colours
// the plan sets up.
Shown shown(const ColourPlan& plan, std::uint8_t attribute) {
    const CellStyle style = plan.style(attribute);
    Shown s{-1, -1, style.bold, style.reverse};
    for (const auto& p : plan.pairs())
        if (p.pair == style.pair) s.fg = p.foreground, s.bg = p.background;
    return s;
}

constexpr int kManyPairs = 65536;

}  // namespace

TEST(ColourMap, DosColoursSwapBlueRedAndCyanBrown) {
    const int expected[8] = {0 /*black*/, 4 /*blue*/, 2 /*green*/, 6 /*cyan*/,
                             1 /*red*/,   5 /*magenta*/, 3 /*brown=yellow*/, 7 /*grey*/};
    for (int dos = 0; dos < 8; ++dos) EXPECT_EQ(dos_to_ansi(dos), expected[dos]) << "DOS colour " << dos;
}

TEST(ColourMap, PairsAreDistinctAndWithinTheTerminalsRange) {
    struct Case {
        const char* name;
        int colours, colour_pairs;
        std::size_t pairs;
    };
    const Case cases[] = {
        {"256 colours", 256, kManyPairs, 128},
        {"16 colours, 256 pairs", 16, 256, 128},
        {"16 colours, 64 pairs", 16, 64, 63},
        {"8 colours, 64 pairs", 8, 64, 63},
        {"8 colours, 16 pairs", 8, 16, 15},
    };
    for (const auto& c : cases) {
        const auto plan = ColourPlan::choose(true, c.colours, c.colour_pairs);
        const auto pairs = plan.pairs();
        EXPECT_EQ(pairs.size(), c.pairs) << c.name;
        std::set<int> numbers;
        std::set<std::pair<int, int>> colours;
        for (const auto& p : pairs) {
            EXPECT_GE(p.pair, 1) << c.name;
            EXPECT_LT(p.pair, c.colour_pairs) << c.name;
            EXPECT_LT(p.foreground, c.colours) << c.name;
            EXPECT_LT(p.background, 8) << c.name;
            numbers.insert(p.pair);
            colours.insert({p.foreground, p.background});
        }
        EXPECT_EQ(numbers.size(), pairs.size()) << c.name << ": a pair number is used twice";
        EXPECT_EQ(colours.size(), pairs.size()) << c.name << ": two pairs have the same colours";
        for (int a = 0; a < 256; ++a) {
            const int pair = plan.style(static_cast<std::uint8_t>(a)).pair;
            EXPECT_TRUE(pair == 0 || numbers.count(pair)) << c.name << ": attribute " << a << " uses pair " << pair;
        }
    }
}

TEST(ColourMap, AttributesShowTheirDosColours) {
    struct Case {
        int attribute;
        Shown with_256, with_8;
    };
    const Case cases[] = {
        {0x07, {7, 0}, {-1, -1}},                        // grey on black: pair 0 when pairs are short
        {0x1F, {15, 4}, {7, 4, true}},                   // white on blue
        {0x71, {4, 7}, {4, 7}},                          // blue on grey
        {0x4E, {11, 1}, {3, 1, true}},                   // yellow on red
        {0x30, {0, 6}, {0, 6}},                          // black on cyan
        {0x62, {2, 3}, {2, 3}},                          // green on brown
        {0x08, {8, 0}, {0, 0, true}},                    // dark grey on black
        {0x9F, {15, 4}, {7, 4, true}},                   // the blink bit is ignored
        {0xF0, {0, 7}, {0, 7}},
    };
    const auto many = ColourPlan::choose(true, 256, kManyPairs);
    const auto eight = ColourPlan::choose(true, 8, 64);
    EXPECT_EQ(many.foregrounds(), 16);
    EXPECT_EQ(eight.foregrounds(), 8);
    for (const auto& c : cases) {
        const auto attribute = static_cast<std::uint8_t>(c.attribute);
        EXPECT_EQ(shown(many, attribute), c.with_256) << "attribute " << c.attribute << ", 256 colours";
        EXPECT_EQ(shown(eight, attribute), c.with_8) << "attribute " << c.attribute << ", 8 colours";
    }
}

TEST(ColourMap, EveryColourCombinationLooksDifferent) {
    // With enough pairs, no two of the 128 fg/bg combinations coincide.
    for (auto [colours, pairs] : {std::pair{256, kManyPairs}, {8, 64}}) {
        const auto plan = ColourPlan::choose(true, colours, pairs);
        std::map<std::string, int> looks;
        for (int a = 0; a < 128; ++a) {
            const Shown s = shown(plan, static_cast<std::uint8_t>(a));
            std::ostringstream key;
            key << s;
            const auto [it, fresh] = looks.emplace(key.str(), a);
            EXPECT_TRUE(fresh) << colours << " colours: attributes " << it->second << " and " << a << " both show "
                               << key.str();
        }
    }
}

TEST(ColourMap, TooFewPairsFallBackToReadableDefaults) {
    // Pairs for the first two curses backgrounds only: black and red.
    const auto plan = ColourPlan::choose(true, 8, 16);
    EXPECT_EQ(shown(plan, 0x4F), (Shown{7, 1, true})) << "white on red still has a pair";
    EXPECT_EQ(shown(plan, 0x1F), (Shown{-1, -1, true, false})) << "white on blue: bold default";
    EXPECT_EQ(shown(plan, 0x70), (Shown{-1, -1, false, true})) << "black on grey: reversed default";
}

TEST(ColourMap, MonochromeShowsNormalReverseAndBold) {
    struct Case {
        int attribute;
        CellStyle expected;
    };
    const Case cases[] = {
        {0x07, {0, false, false, false}},  // grey on black: normal
        {0x0F, {0, true, false, false}},   // white on black: bold
        {0x70, {0, false, true, false}},   // black on grey: reverse
        {0x71, {0, false, true, false}},   // blue on grey: reverse
        {0x1F, {0, true, false, false}},   // white on blue: the text is the light part
        {0x30, {0, false, true, false}},   // black on cyan: reverse
        {0x00, {0, false, false, true}},   // black on black: nothing to see
        {0x77, {0, false, false, true}},
    };
    for (bool has_colours : {false, true}) {
        // No colours at all, or a terminal that claims colours but has none.
        const auto plan = has_colours ? ColourPlan::choose(true, 2, 64) : ColourPlan::choose(false, 256, kManyPairs);
        EXPECT_TRUE(plan.monochrome());
        EXPECT_TRUE(plan.pairs().empty());
        for (const auto& c : cases)
            EXPECT_EQ(plan.style(static_cast<std::uint8_t>(c.attribute)), c.expected) << "attribute " << c.attribute;
    }
}
