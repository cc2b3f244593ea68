// How a DOS attribute byte (16 * background + foreground) looks on the
// terminal at hand. Pure: the backend asks curses for its capabilities once
// and passes them in, so the tests can try any kind of terminal.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::terminal {

// The curses/ANSI number of a DOS colour 0..7: blue and red, cyan and brown
// change places (DOS 1 blue is ANSI 4, DOS 6 brown is ANSI 3 yellow).
int dos_to_ansi(int dos_colour);

// The look of one cell: a colour pair (0 = the terminal's default pair) and
// the video attributes curses adds. hidden: the glyph would not be seen on a
// DOS screen (foreground = background); a monochrome terminal shows a blank.
struct CellStyle {
    int pair = 0;
    bool bold = false;
    bool reverse = false;
    bool hidden = false;

    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// One colour pair the backend must set up with init_pair.
struct PairColours {
    int pair;
    int foreground;  // curses colour number
    int background;
};

class ColourPlan {
public:
    // has_colours, colours and colour_pairs as curses reports them
    // (has_colors(), COLORS, COLOR_PAIRS).
    static ColourPlan choose(bool has_colours, int colours, int colour_pairs);

    bool monochrome() const { return foregrounds_ == 0; }
    // 16: bright foregrounds use colours 8..15; 8: they use bold.
    int foregrounds() const { return foregrounds_; }

    // The pairs to set up at start, all at once.
    std::vector<PairColours> pairs() const;

    CellStyle style(std::uint8_t attribute) const;

private:
    int foregrounds_ = 0;       // 0 (monochrome), 8 or 16
    int usable_pairs_ = 0;      // highest pair number the terminal offers
    bool pair0_for_grey_ = false;  // too few pairs: light grey on black uses pair 0

    int pair_number(int fg, int bg) const;  // curses colours; -1: none left
};

}  // namespace platform::terminal
