/*
 * Draws pop-up windows straight into screen cells and takes them away by restoring the saved
 * screen. draw_window is the centre: it saves the screen, works out the edges, draws the box and
 * leaves the edges in WinTop, WinLeft, WinBottom and WinRight, which the window_print functions
 * use as their origin. The message functions draw, print, wait through the key hook and close in
 * one call. Closing restores the picture but not those edges, so text for an outer window has to
 * be printed before an inner one opens.
 */
#include "screen/windows.h"

#include <algorithm>

#include "platform/cp437.h"
#include "screen/cells.h"
#include "screen/screen_hooks.h"
#include "screen/screen_images.h"
#include "screen/work_screen.h"
#include "state/colours.h"

int WinTop = 0, WinLeft = 0, WinBottom = 0, WinRight = 0;
int WindowFrame = 1;
int WindowShadow = 1;
int WindowsOpened = 0;

namespace {

constexpr std::uint8_t kHorizontal = 196, kVertical = 179;
constexpr std::uint8_t kTopLeft = 218, kTopRight = 191, kBottomRight = 217, kBottomLeft = 192;
constexpr std::uint8_t kShadowAttribute = 8;  // dark grey on black

void draw_box(int top, int left, int bottom, int right, std::uint8_t attribute) {
    for (int row = top; row <= bottom; ++row) {
        const bool edge = WindowFrame == 1 && (row == top || row == bottom);
        for (int col = left; col <= right; ++col) set_cell(row, col, edge ? kHorizontal : ' ', attribute);
    }
    // The sides overwrite the ends of the horizontal edges, and the corners then overwrite the
    // sides, so the corners must come last.
    if (WindowFrame == 1) {
        for (int row = top; row <= bottom; ++row) {
            set_cell(row, left, kVertical, attribute);
            set_cell(row, right, kVertical, attribute);
        }
        set_cell(top, left, kTopLeft, attribute);
        set_cell(top, right, kTopRight, attribute);
        set_cell(bottom, right, kBottomRight, attribute);
        set_cell(bottom, left, kBottomLeft, attribute);
    }
    // The shadow changes only attributes, so the text beneath stays readable. It lies one column
    // right of and one row below the box, and starts one row lower when there is a frame.
    if (WindowShadow == 1) {
        for (int row = WindowFrame == 1 ? top + 1 : top; row <= bottom; ++row) set_cell_attribute(row, right + 1, kShadowAttribute);
        for (int col = left + 1; col <= right + 1; ++col) set_cell_attribute(bottom + 1, col, kShadowAttribute);
    }
}

}  // namespace

int round_half_even(int n, int d) {
    if (d < 0) n = -n, d = -d;
    int q = n / d, r = n % d;
    // C++ division cuts towards zero. For -3 / 2 it gives q = -1, r = -1, corrected to -2 and 1;
    // that is a half, and -2 is already even, so it stays.
    if (r < 0) --q, r += d;  // floor division
    if (2 * r > d || (2 * r == d && q % 2 != 0)) ++q;
    return q;
}

void draw_window(int mode, int top, int height, int left, int width, int fg, int bg) {
    if (mode != 0) {
        restore_screen();
        return;
    }
    // Must come before any drawing, or the saved image would already contain the window.
    save_screen();
    // An even width centres exactly: 44 gives left 18 and right 61. The limit of 78 leaves a
    // centred window column 79 for its shadow.
    if (width % 2 != 0) ++width;
    if (width > 78) width = 78;
    int right;
    if (left < 1) {
        left = (80 - width) / 2;
        right = 79 - left;
    } else {
        right = left + width - 1;
    }
    if (top < 1) top = round_half_even(24 - height, 2);
    const int bottom = top + height;
    // Background in the high four bits, foreground in the low: 15 on 1 gives 31.
    draw_box(top, left, bottom, right, static_cast<std::uint8_t>(16 * bg + fg));
    WinTop = top, WinLeft = left, WinBottom = bottom, WinRight = right;
}

void open_window(int top, int height, int left, int width) {
    ++WindowsOpened;
    draw_window(0, top, height, left, width, WindowFg, WindowBg);
}

void close_window() { draw_window(1, 0, 0, 0, 0, 0, 0); }

void close_all_windows() {
    // The counter never goes down, so this may call more often than windows are open;
    // restore_screen ignores calls once ImageCount is 0.
    for (int i = 0; i < WindowsOpened; ++i) close_window();
}

void window_print_at(int line, int col, const std::string& text) {
    set_color(WindowFg, WindowBg);
    print_at(WinTop + line, WinLeft + col, text);
    restore_color();
}

void window_print_centered(int line, const std::string& text) {
    const int offset = round_half_even(WinRight - WinLeft - static_cast<int>(text.size()) + 1, 2);
    window_print_at(line, offset, text);
}

void message_box_at(int top, const std::string& text) {
    WindowFrame = 1;
    // Calls draw_window directly, so message boxes do not count in WindowsOpened.
    draw_window(0, top, 4, 0, static_cast<int>(text.size()) + 10, WindowFg, WindowBg);
    window_print_centered(2, text);
    if (ScreenHooks.wait_for_key) ScreenHooks.wait_for_key();
    close_window();
}

void message_box(const std::string& text) { message_box_at(0, text); }

void message_window(const std::vector<std::string>& lines) {
    std::size_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, line.size());
    WindowFrame = 1;
    // Three more than the line count leaves a blank row above and below the text: two lines stand
    // on 2 and 3, the frame on 5.
    draw_window(0, 0, static_cast<int>(lines.size()) + 3, 0, static_cast<int>(widest) + 8, WindowFg, WindowBg);
    int at = 2;
    for (const std::string& line : lines) window_print_centered(at++, line);
    if (ScreenHooks.wait_for_key) ScreenHooks.wait_for_key();
    close_window();
}

void message_box_with_hint(const std::string& text) {
    show_hint_line("Beliebige Taste drücken"_cp);
    message_box(text);
    // The hint was on the screen when the box saved it, so closing brings it back and it has to be
    // cleared here.
    show_hint_line(" ");
}

void draw_frame(int top, int left, int bottom, int right) {
    // right must be greater than left, or the unsigned length becomes huge.
    const auto inner = static_cast<std::size_t>(right - left + 1 - 2);
    const std::string line(inner, static_cast<char>(kHorizontal));
    print_at(top, left, std::string(1, static_cast<char>(kTopLeft)) + line + static_cast<char>(kTopRight));
    for (int row = top + 1; row <= bottom - 1; ++row)
        print_at(row, left, std::string(1, static_cast<char>(kVertical)) + std::string(inner, ' ') + static_cast<char>(kVertical));
    print_at(bottom, left, std::string(1, static_cast<char>(kBottomLeft)) + line + static_cast<char>(kBottomRight));
}
