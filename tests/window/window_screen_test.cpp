// What the window shows: every cell's glyph at its place in its colours,
// box lines that join, solid shades, only changed cells drawn again, the
// blinking cursor and the screen kept at 80 x 25 cells in any window size.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/window/drawn_glyphs.h"
#include "platform/window/screen_layout.h"
#include "support/scenario.h"
#include "window_fixture.h"

using platform::kColumns;
using platform::kRows;
using platform::video;
using platform::window::kDosPalette;
using test::cell_mismatch;
using test::put_cell;
using test::window_pixel;
using test::WindowTest;

namespace {

std::uint8_t cp(const char* utf8) {
    const std::string s = test::cp(utf8);
    return static_cast<std::uint8_t>(s.at(0));
}

// Every cell of the screen against the glyph and colours in video memory.
std::string screen_mismatch(platform::WindowBackend& backend) {
    const auto& m = video().memory;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            const auto at = static_cast<std::size_t>(2 * ((r - 1) * kColumns + c - 1));
            const std::string wrong = cell_mismatch(backend, r, c, m[at], m[at + 1]);
            if (!wrong.empty()) return wrong;
        }
    return "";
}

}  // namespace

TEST_F(WindowTest, EveryCellShowsItsGlyphAtItsPlaceInItsColours) {
    struct Cell {
        int row, col;
        const char* glyph;
        std::uint8_t attribute;
    };
    const Cell cells[] = {
        {1, 1, "A", 0x71},   {1, 2, "ä", 0x71},  {1, 80, "ß", 0x1F},  {2, 5, "Ü", 0x4E},
        {12, 40, "█", 0x0C}, {12, 41, "▒", 0x3E}, {13, 40, "═", 0x6F}, {25, 80, "╬", 0x5A},
        {25, 1, "☺", 0x2D},  {7, 7, "g", 0x79},  {8, 8, "|", 0x17},   {9, 9, "→", 0x70},
    };
    for (const auto& c : cells) put_cell(c.row, c.col, cp(c.glyph), c.attribute);
    put_cell(20, 20, 'x', 0x8F);  // bit 7 (blinking on the old screen) is left out
    backend().show();
    const auto& glyph_x = backend().glyphs().mask('x');
    EXPECT_GT(*std::max_element(glyph_x.begin(), glyph_x.end()), 200);
    EXPECT_EQ(cell_mismatch(backend(), 20, 20, 'x', 0x0F), "");
    video().memory[static_cast<std::size_t>(2 * (19 * kColumns + 19) + 1)] = 0x0F;
    EXPECT_EQ(screen_mismatch(backend()), "");
}

TEST_F(WindowTest, TheBorderAroundTheScreenIsBlackAndTheCellsStartInsideIt) {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) put_cell(r, c, 219, 0x0F);  // white everywhere
    backend().show();
    const auto& L = backend().layout();
    EXPECT_EQ(L.cell_width, 8);
    EXPECT_EQ(L.cell_height, 16);
    EXPECT_GT(L.left, 0);
    EXPECT_GT(L.top, 0);
    const platform::window::Rgb black{0, 0, 0}, white{255, 255, 255};
    EXPECT_EQ(window_pixel(backend(), L.left - 1, L.top), black);
    EXPECT_EQ(window_pixel(backend(), L.left, L.top - 1), black);
    EXPECT_EQ(window_pixel(backend(), L.left, L.top), white);
    EXPECT_EQ(window_pixel(backend(), L.left + L.screen_width() - 1, L.top + L.screen_height() - 1), white);
    EXPECT_EQ(window_pixel(backend(), L.left + L.screen_width(), L.top + L.screen_height() - 1), black);
    EXPECT_EQ(window_pixel(backend(), L.left, L.top + L.screen_height()), black);
}

TEST(WindowGlyphs, EveryCodePage437CharacterHasAGlyphAndTheBlanksAreBlank) {
    test::use_offscreen_video();
    for (int w : {8, 12, 20}) {
        platform::WindowOptions options;
        options.cell_width = w;
        platform::WindowBackend backend(options);
        for (int b = 0; b < 256; ++b) {
            const auto& mask = backend.glyphs().mask(static_cast<std::uint8_t>(b));
            const bool blank = b == 0 || b == 32 || b == 255;
            const auto lit = std::count_if(mask.begin(), mask.end(), [](std::uint8_t a) { return a > 0; });
            if (blank) {
                EXPECT_EQ(lit, 0) << "byte " << b << " at width " << w;
                continue;
            }
            EXPECT_GT(lit, 0) << "byte " << b << " U+" << std::hex << unsigned(cp437::kToUnicode[b]) << std::dec
                                   << " has no glyph at width " << w;
        }
    }
}

// Each box glyph's lines meet the cell's edges at the same places as the
// lines of every other box glyph: single lines on the middle line, double
// lines one line width either side of it. So any two neighbours join.
TEST(WindowGlyphs, BoxLinesMeetTheCellEdgesWhereTheirNeighboursDo) {
    struct Box {
        const char* glyph;
        int up, down, left, right;  // 0 none, 1 single, 2 double
    };
    const Box boxes[] = {
        {"│", 1, 1, 0, 0}, {"┤", 1, 1, 1, 0}, {"╡", 1, 1, 2, 0}, {"╢", 2, 2, 1, 0}, {"╖", 0, 2, 1, 0},
        {"╕", 0, 1, 2, 0}, {"╣", 2, 2, 2, 0}, {"║", 2, 2, 0, 0}, {"╗", 0, 2, 2, 0}, {"╝", 2, 0, 2, 0},
        {"╜", 2, 0, 1, 0}, {"╛", 1, 0, 2, 0}, {"┐", 0, 1, 1, 0}, {"└", 1, 0, 0, 1}, {"┴", 1, 0, 1, 1},
        {"┬", 0, 1, 1, 1}, {"├", 1, 1, 0, 1}, {"─", 0, 0, 1, 1}, {"┼", 1, 1, 1, 1}, {"╞", 1, 1, 0, 2},
        {"╟", 2, 2, 0, 1}, {"╚", 2, 0, 0, 2}, {"╔", 0, 2, 0, 2}, {"╩", 2, 0, 2, 2}, {"╦", 0, 2, 2, 2},
        {"╠", 2, 2, 0, 2}, {"═", 0, 0, 2, 2}, {"╬", 2, 2, 2, 2}, {"╧", 1, 0, 2, 2}, {"╨", 2, 0, 1, 1},
        {"╤", 0, 1, 2, 2}, {"╥", 0, 2, 1, 1}, {"╙", 2, 0, 0, 1}, {"╘", 1, 0, 0, 2}, {"╒", 0, 1, 0, 2},
        {"╓", 0, 2, 0, 1}, {"╫", 2, 2, 1, 1}, {"╪", 1, 1, 2, 2}, {"┘", 1, 0, 1, 0}, {"┌", 0, 1, 0, 1},
    };
    for (int w : {8, 10, 16, 20}) {
        const int h = 2 * w;
        const int t = platform::window::line_thickness(w);
        // Which pixels along an edge of length n a line of this kind lights.
        auto expected = [t](int n, int kind) {
            std::string s(static_cast<std::size_t>(n), '.');
            const int mid = (n - t) / 2;
            auto mark = [&](int from) { for (int i = from; i < from + t; ++i) s[static_cast<std::size_t>(i)] = '#'; };
            if (kind == 1) mark(mid);
            if (kind == 2) mark(mid - t), mark(mid + t);
            return s;
        };
        for (const auto& b : boxes) {
            const auto mask = platform::window::draw_glyph(cp(b.glyph), w, h);
            auto lit = [&](int x, int y) { return mask[static_cast<std::size_t>(y * w + x)] == 255 ? '#' : '.'; };
            std::string top, bottom, left, right;
            for (int x = 0; x < w; ++x) top += lit(x, 0), bottom += lit(x, h - 1);
            for (int y = 0; y < h; ++y) left += lit(0, y), right += lit(w - 1, y);
            EXPECT_EQ(top, expected(w, b.up)) << b.glyph << " top edge, width " << w;
            EXPECT_EQ(bottom, expected(w, b.down)) << b.glyph << " bottom edge, width " << w;
            EXPECT_EQ(left, expected(h, b.left)) << b.glyph << " left edge, width " << w;
            EXPECT_EQ(right, expected(h, b.right)) << b.glyph << " right edge, width " << w;
        }
    }
}

// A frame as the windows draw it: the line runs through from corner to
// corner and down the side without a gap.
TEST_F(WindowTest, AFrameOfBoxCharactersIsOneUnbrokenLine) {
    const std::string top = test::cp("╔════╦════╗");
    const std::string side = test::cp("║    ║    ║");
    const std::string bottom = test::cp("╚════╩════╝");
    for (int c = 0; c < 11; ++c) {
        put_cell(3, 10 + c, static_cast<std::uint8_t>(top[static_cast<std::size_t>(c)]), 0x1F);
        for (int r = 4; r <= 6; ++r) put_cell(r, 10 + c, static_cast<std::uint8_t>(side[static_cast<std::size_t>(c)]), 0x1F);
        put_cell(7, 10 + c, static_cast<std::uint8_t>(bottom[static_cast<std::size_t>(c)]), 0x1F);
    }
    backend().show();
    const auto& L = backend().layout();
    const int t = platform::window::line_thickness(L.cell_width);
    const platform::window::Rgb white{255, 255, 255};
    const int mid_x = (L.cell_width - t) / 2;
    const int mid_y = (L.cell_height - t) / 2;
    const int outer_x = L.left + 9 * L.cell_width + mid_x - t;  // left line of column 10's ║
    const int outer_y = L.top + 2 * L.cell_height + mid_y - t;  // upper line of row 3's ═
    const int right_x = L.left + 19 * L.cell_width + mid_x + t;  // right line of column 20's ║
    const int bottom_y = L.top + 6 * L.cell_height + mid_y + t;  // lower line of row 7's ═
    for (int x = outer_x; x <= right_x; ++x) {
        ASSERT_EQ(window_pixel(backend(), x, outer_y), white) << "top line, x " << x;
        ASSERT_EQ(window_pixel(backend(), x, bottom_y), white) << "bottom line, x " << x;
    }
    for (int y = outer_y; y <= bottom_y; ++y) {
        ASSERT_EQ(window_pixel(backend(), outer_x, y), white) << "left line, y " << y;
        ASSERT_EQ(window_pixel(backend(), right_x, y), white) << "right line, y " << y;
    }
}

// Shades are even patterns across a whole area, with no seam between cells,
// and cover a quarter, a half, three quarters and all of it.
TEST_F(WindowTest, ShadesAreEvenPatternsWithoutSeams) {
    struct Shade {
        const char* glyph;
        int percent;
    };
    const Shade shades[] = {{"░", 25}, {"▒", 50}, {"▓", 75}, {"█", 100}};
    for (int i = 0; i < 4; ++i)
        for (int r = 5; r <= 7; ++r)
            for (int c = 10 + 4 * i; c < 13 + 4 * i; ++c) put_cell(r, c, cp(shades[i].glyph), 0x0F);
    backend().show();
    const auto& L = backend().layout();
    const platform::window::Rgb white{255, 255, 255};
    for (int i = 0; i < 4; ++i) {
        const int x0 = L.left + (9 + 4 * i) * L.cell_width;
        const int y0 = L.top + 4 * L.cell_height;
        const int w = 3 * L.cell_width;
        const int h = 3 * L.cell_height;
        int lit = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool on = window_pixel(backend(), x0 + x, y0 + y) == white;
                lit += on;
                // The pattern repeats every 2 columns and 4 rows, across cell edges too.
                if (x + 2 < w) {
                    ASSERT_EQ(on, window_pixel(backend(), x0 + x + 2, y0 + y) == white) << shades[i].glyph;
                }
                if (y + 4 < h) {
                    ASSERT_EQ(on, window_pixel(backend(), x0 + x, y0 + y + 4) == white) << shades[i].glyph;
                }
            }
        EXPECT_EQ(lit * 100 / (w * h), shades[i].percent) << shades[i].glyph;
    }
}

TEST_F(WindowTest, OnlyTheCellsThatChangedAreDrawnAgain) {
    backend().show();
    EXPECT_EQ(backend().cells_drawn_last(), kRows * kColumns);  // the first time: all
    backend().show();
    EXPECT_EQ(backend().cells_drawn_last(), 0);
    put_cell(3, 3, 'Z', 0x1E);
    put_cell(25, 80, 'Y', 0x1E);
    backend().show();
    EXPECT_EQ(backend().cells_drawn_last(), 2);
    EXPECT_EQ(cell_mismatch(backend(), 3, 3, 'Z', 0x1E), "");
    EXPECT_EQ(cell_mismatch(backend(), 25, 80, 'Y', 0x1E), "");
    put_cell(3, 3, 'Z', 0x1E);  // written again, the same
    backend().show();
    EXPECT_EQ(backend().cells_drawn_last(), 0);
}

// The hardware cursor: an underline in the cell's text colour, on for a
// quarter second and off for one, starting on wherever it appears or moves.
TEST_F(WindowTest, TheCursorBlinksAsAnUnderlineInTheTextColour) {
    put_cell(5, 10, ' ', 0x1E);
    put_cell(6, 10, ' ', 0x1E);
    auto& v = video();
    v.cursor_row = 5, v.cursor_col = 10, v.cursor_visible = true;
    const auto& L = backend().layout();
    const int x = L.left + 9 * L.cell_width + L.cell_width / 2;
    auto underline_at_row = [&](int row) {
        return window_pixel(backend(), x, L.top + (row - 1) * L.cell_height + L.cell_height * 14 / 16);
    };
    const auto yellow = kDosPalette[14], blue = kDosPalette[1];
    backend().show();
    EXPECT_EQ(underline_at_row(5), yellow);
    backend().wait(0.3);
    EXPECT_EQ(underline_at_row(5), blue);
    backend().wait(0.25);
    EXPECT_EQ(underline_at_row(5), yellow);
    v.cursor_row = 6;  // moved: on at once in the new cell, gone from the old one
    backend().show();
    EXPECT_EQ(underline_at_row(6), yellow);
    EXPECT_EQ(underline_at_row(5), blue);
    v.cursor_visible = false;
    backend().show();
    EXPECT_EQ(underline_at_row(6), blue);
}

TEST_F(WindowTest, ALargerWindowGetsLargerCellsCentredInTheBorder) {
    put_cell(1, 1, 'T', 0x1F);
    SDL_SetWindowSize(backend().sdl_window(), 1000, 700);
    backend().show();  // takes the size change
    const auto& L = backend().layout();
    EXPECT_EQ(L.cell_width, 12);
    EXPECT_EQ(L.cell_height, 24);
    EXPECT_EQ(L.left, (1000 - 80 * 12) / 2);
    EXPECT_EQ(L.top, (700 - 25 * 24) / 2);
    EXPECT_EQ(backend().cells_drawn_last(), kRows * kColumns);
    EXPECT_EQ(screen_mismatch(backend()), "");
}

TEST(WindowLayout, CellsKeepTheirShapeAndTheScreenItsCells) {
    struct Case {
        int window_w, window_h;
        int cell_w, left, top;
    };
    const Case cases[] = {
        {656, 416, 8, 8, 8},         // the smallest screen and a border of 8
        {640, 400, 8, 0, 0},         // exactly the screen
        {1920, 1080, 20, 160, 40},   // full HD: cells of 20 x 40
        {1280, 1024, 16, 0, 112},    // 5:4, the width decides
        {1000, 420, 8, 180, 10},     // wide and low, the height decides
        {500, 300, 8, 0, 0},         // smaller than the smallest: cut off
        {1602, 1000, 20, 1, 0},      // odd widths round down to even cells
    };
    for (const auto& c : cases) {
        const auto L = platform::window::layout_for_window(c.window_w, c.window_h);
        EXPECT_EQ(L.cell_width, c.cell_w) << c.window_w << " x " << c.window_h;
        EXPECT_EQ(L.cell_height, 2 * c.cell_w) << c.window_w << " x " << c.window_h;
        EXPECT_EQ(L.left, c.left) << c.window_w << " x " << c.window_h;
        EXPECT_EQ(L.top, c.top) << c.window_w << " x " << c.window_h;
    }
}
