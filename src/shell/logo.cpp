#include "shell/logo.h"

#include <array>
#include <string>
#include <string_view>

#include "input/keys.h"
#include "platform/cp437.h"
#include "screen/cells.h"
#include "screen/logo_banner.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "timbo_version.h"
#include "platform/glyphs.h"

namespace {

constexpr int kLogoRow = 5, kLogoCol = 10;

// The version stands centred below the word "Version" (interior columns
// 50..56), so it may have up to seven characters.
constexpr std::string_view kVersion = TIMBO_VERSION;
static_assert(kVersion.size() <= 7, "the logo has room for a version of seven characters");

// Slots 1..15: the lines of the logo, top to bottom.
std::array<std::string, 16> logo_lines() {
    const std::string margin(3, ' '), after(7, ' ');
    const std::string rule(kBannerWidth, glyph::kDoubleHorizontal);  // ═
    const auto boxed = [&](const std::string& interior) { return margin + "║"_cp + interior + "║"_cp + after; };

    std::array<std::string, 9> banner = banner_rows();
    banner[7].replace(49, 7, "Version");
    banner[8].replace(49 + (7 - kVersion.size()) / 2, kVersion.size(), kVersion);

    std::array<std::string, 16> lines;
    lines[1] = margin + "╔"_cp + rule + "╗"_cp + after;
    lines[2] = boxed(std::string(kBannerWidth, ' '));
    for (std::size_t k = 3; k <= 11; ++k) lines[k] = boxed(banner[k - 3]);
    lines[12] = lines[2];
    lines[13] = margin + "╚"_cp + rule + "╝"_cp + after;
    lines[14] = " ";
    lines[15] = "   Das Programm für computerunterstütztes Lernen an Grundschulen"_cp;
    return lines;
}

}  // namespace

void show_logo_screen() {
    const auto lines = logo_lines();
    for (int k = 1; k <= 15; ++k) print_at(kLogoRow + k - 1, kLogoCol, lines[static_cast<std::size_t>(k)]);
    show_hint_line("Beliebige Taste drücken"_cp);
    // The ordinary key reader, so that the clock runs and F2 shows the log;
    // the key stays in LastKey for the login that follows.
    read_key();
}

void show_title_window() {
    open_window(0, 10, 0, 48);
    window_print_centered(2, "TIMBO v" + std::string(kVersion));
    window_print_centered(3, "Das Grundschul-Lernprogramm");
    window_print_centered(10, " Januar 2000 ");  // on the bottom frame
    wait_any_key();
    close_window();
    show_hint_line(" ");
}
