/*
 * Lends the bottom row to a waiting note and gives it back afterwards. Showing copies the row's
 * cells and the cursor into one static record, and hiding writes them back. The record holds one
 * state, not a stack, so each showing needs its hiding before the next.
 */
#include "screen/lock_wait_note.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/platform.h"
#include "screen/work_screen.h"

namespace {

constexpr std::size_t kRowBytes = 2 * platform::kColumns;
constexpr std::size_t kHintRowStart = 2 * platform::kColumns * (platform::kRows - 1);

struct KeptHint {
    std::array<std::uint8_t, kRowBytes> cells{};
    int cursor_row = 1, cursor_col = 1;
    bool cursor_visible = false;
};
KeptHint g_kept;

}  // namespace

void reset_lock_wait_note() { g_kept = KeptHint{}; }

std::string lock_wait_note_text() { return "Ein anderer Computer benutzt die Datei. Bitte warten ..."; }

void show_lock_wait_note(bool shown) {
    platform::Video& video = platform::video();
    auto row = video.memory.begin() + static_cast<std::ptrdiff_t>(kHintRowStart);
    if (shown) {
        // Must come before show_hint_line, which overwrites the row; a second showing in
        // succession would keep the note itself.
        std::copy_n(row, kRowBytes, g_kept.cells.begin());
        g_kept.cursor_row = video.cursor_row;
        g_kept.cursor_col = video.cursor_col;
        g_kept.cursor_visible = video.cursor_visible;
        show_hint_line(lock_wait_note_text());
        return;
    }
    std::copy_n(g_kept.cells.begin(), kRowBytes, row);
    video.cursor_row = g_kept.cursor_row;
    video.cursor_col = g_kept.cursor_col;
    video.cursor_visible = g_kept.cursor_visible;
}
