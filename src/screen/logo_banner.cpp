#include "screen/logo_banner.h"

#include <string_view>
#include "platform/glyphs.h"

namespace {

constexpr char kBlock = glyph::kShadeDark;
constexpr char kShade = glyph::kShadeLight;
constexpr int kLetterRows = 8;
constexpr std::size_t kFirstColumn = 3;  // interior column 4
constexpr std::size_t kLetterGap = 2;

using Letter = std::array<std::string_view, kLetterRows>;

// '#' is a cell of a stroke. Upright strokes are two columns wide, cross
// strokes one row high: a text cell is about twice as high as it is wide,
// so both look equally thick.
constexpr std::array<Letter, 5> kLetters = {{
    {"#######",
     "  ##   ",
     "  ##   ",
     "  ##   ",
     "  ##   ",
     "  ##   ",
     "  ##   ",
     "  ##   "},
    {"######",
     "  ##  ",
     "  ##  ",
     "  ##  ",
     "  ##  ",
     "  ##  ",
     "  ##  ",
     "######"},
    {"##   ##",
     "### ###",
     "#######",
     "## # ##",
     "##   ##",
     "##   ##",
     "##   ##",
     "##   ##"},
    {"###### ",
     "##   ##",
     "##   ##",
     "###### ",
     "##   ##",
     "##   ##",
     "##   ##",
     "###### "},
    {" ##### ",
     "##   ##",
     "##   ##",
     "##   ##",
     "##   ##",
     "##   ##",
     "##   ##",
     " ##### "},
}};

}  // namespace

std::array<std::string, 9> banner_rows() {
    std::array<std::string, 9> rows;
    rows.fill(std::string(kBannerWidth, ' '));
    std::size_t left = kFirstColumn;
    for (const Letter& letter : kLetters) {
        for (std::size_t r = 0; r < letter.size(); ++r)
            for (std::size_t c = 0; c < letter[r].size(); ++c)
                if (letter[r][c] == '#') rows[r][left + c] = kBlock;
        left += letter[0].size() + kLetterGap;
    }
    // The light falls from the top left: every block casts a shadow one row
    // down and one column right, which another block may cover.
    for (std::size_t r = 0; r < kLetterRows; ++r)
        for (std::size_t c = 0; c + 1 < kBannerWidth; ++c)
            if (rows[r][c] == kBlock && rows[r + 1][c + 1] != kBlock) rows[r + 1][c + 1] = kShade;
    return rows;
}
