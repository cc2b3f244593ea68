// The 16 colours of the DOS text screen as a VGA card showed them (brown is
// the dark yellow with half green, not the olive of an even mix).
#pragma once

#include <array>
#include <cstdint>

namespace platform::window {

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr std::array<Rgb, 16> kDosPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},  // black blue green cyan
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},  // red magenta brown light grey
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},  // dark grey and the bright ones
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// Foreground and background of an attribute byte. Bit 7 (blinking text on
// the old screen) is left out, as the terminal does.
inline constexpr Rgb foreground_of(std::uint8_t attribute) { return kDosPalette[attribute & 0x0F]; }
inline constexpr Rgb background_of(std::uint8_t attribute) { return kDosPalette[(attribute >> 4) & 0x07]; }

}  // namespace platform::window
