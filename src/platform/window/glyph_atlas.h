// The 256 glyphs of code page 437 at one cell size, as coverage masks
// (0..255 per pixel). Letters, digits and symbols come from DejaVu Sans Mono
// (DejaVu Sans for the few symbols the monospaced face lacks), fitted into
// the cell and centred; box lines, shades and blocks are drawn to the cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::window {

// The font files: the build's paths, else Debian's usual place.
struct FontFiles {
    std::string mono;
    std::string fallback;
};
FontFiles find_font_files();  // throws std::runtime_error when there is none

class GlyphAtlas {
public:
    // Needs TTF_Init. Throws std::runtime_error when a font cannot be read.
    GlyphAtlas(const FontFiles& fonts, int cell_width, int cell_height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Coverage of pixel (x, y) of a glyph's cell.
    std::uint8_t coverage(std::uint8_t byte, int x, int y) const {
        return masks_[byte][static_cast<std::size_t>(y * width_ + x)];
    }
    const std::vector<std::uint8_t>& mask(std::uint8_t byte) const { return masks_[byte]; }

private:
    int width_, height_;
    std::array<std::vector<std::uint8_t>, 256> masks_;
};

}  // namespace platform::window
