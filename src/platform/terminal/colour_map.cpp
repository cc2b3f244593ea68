#include "platform/terminal/colour_map.h"

#include <array>

namespace platform::terminal {

namespace {

// Perceived brightness of the 16 DOS colours (VGA palette, luma weights):
// decides which of two colours is the light one on a monochrome terminal.
constexpr std::array<int, 16> kLuma = {0, 19, 100, 119, 51, 70, 101, 170,
                                       85, 104, 185, 204, 136, 155, 236, 255};

constexpr int kWhite = 7;  // curses COLOR_WHITE
constexpr int kBlack = 0;  // curses COLOR_BLACK

}  // namespace

int dos_to_ansi(int dos_colour) {
    static constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
    return kAnsi[static_cast<std::size_t>(dos_colour & 7)];
}

ColourPlan ColourPlan::choose(bool has_colours, int colours, int colour_pairs) {
    ColourPlan plan;
    if (!has_colours || colours < 8 || colour_pairs < 2) return plan;  // monochrome
    plan.usable_pairs_ = colour_pairs - 1;  // pair 0 is the terminal's own
    plan.foregrounds_ = (colours >= 16 && plan.usable_pairs_ >= 16 * 8) ? 16 : 8;
    // A classic 8-colour terminal has exactly 64 pairs, pair 0 included:
    // one short of 8 x 8, so light grey on black takes the default pair.
    plan.pair0_for_grey_ = plan.foregrounds_ == 8 && plan.usable_pairs_ < 8 * 8;
    return plan;
}

int ColourPlan::pair_number(int fg, int bg) const {
    int index = bg * foregrounds_ + fg;
    if (pair0_for_grey_) {
        const int grey = kBlack * foregrounds_ + kWhite;
        if (index == grey) return 0;
        if (index < grey) ++index;  // pairs 1..grey hold the indexes below it
    } else {
        ++index;
    }
    return index <= usable_pairs_ ? index : -1;
}

std::vector<PairColours> ColourPlan::pairs() const {
    std::vector<PairColours> out;
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < foregrounds_; ++fg) {
            const int pair = pair_number(fg, bg);
            if (pair > 0) out.push_back({pair, fg, bg});
        }
    return out;
}

CellStyle ColourPlan::style(std::uint8_t attribute) const {
    const int dos_fg = attribute & 0x0F;
    const int dos_bg = (attribute >> 4) & 0x07;  // bit 7 would blink: ignored
    CellStyle look;
    if (monochrome()) {
        look.hidden = dos_fg == dos_bg;
        look.reverse = kLuma[static_cast<std::size_t>(dos_bg)] > kLuma[static_cast<std::size_t>(dos_fg)];
        look.bold = dos_fg >= 8 && !look.hidden;
        return look;
    }
    const bool bright = dos_fg >= 8;
    int fg = dos_to_ansi(dos_fg);
    if (bright && foregrounds_ == 16) fg += 8;
    look.bold = bright && foregrounds_ == 8;
    const int bg = dos_to_ansi(dos_bg);
    const int pair = pair_number(fg, bg);
    if (pair >= 0) {
        look.pair = pair;
    } else {
        // Not enough pairs for this combination: the default pair, reversed
        // where the background is the light colour, keeps the text readable.
        look.reverse = kLuma[static_cast<std::size_t>(dos_bg)] > kLuma[static_cast<std::size_t>(dos_fg)];
    }
    return look;
}

}  // namespace platform::terminal
