// The code-page-437 characters the screens draw with: box lines, shades
// and blocks, named once for every layer (the window backend draws these
// codes itself).
#pragma once

namespace glyph {

constexpr char kShadeLight = static_cast<char>(176);   // ░
constexpr char kShadeMedium = static_cast<char>(177);  // ▒
constexpr char kShadeDark = static_cast<char>(178);    // ▓
constexpr char kBlock = static_cast<char>(219);        // █
constexpr char kVertical = static_cast<char>(179);     // │
constexpr char kHorizontal = static_cast<char>(196);   // ─
constexpr char kTopRight = static_cast<char>(191);     // ┐
constexpr char kBottomLeft = static_cast<char>(192);   // └
constexpr char kBottomRight = static_cast<char>(217);  // ┘
constexpr char kTeeUp = static_cast<char>(193);        // ┴
constexpr char kDoubleVertical = static_cast<char>(186);    // ║
constexpr char kDoubleHorizontal = static_cast<char>(205);  // ═

}  // namespace glyph
