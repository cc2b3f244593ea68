// The desktop backend: page one of the video memory in a window of its own
// (SDL2), the keyboard through SDL's key and text events.
//
// The waits are the shared loop (platform/wait_loop.h), as in the terminal:
// the window is brought up to date only when the program waits, and then
// only the cells that changed are drawn and handed to the display. The hardware
// cursor blinks as an underline in the cell's colour. F11 switches between
// the window and full screen; the screen keeps its 80 x 25 cells in any
// size, with a black border around it.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/platform.h"
#include "platform/run_end.h"
#include "platform/screen_diff.h"
#include "platform/wait_loop.h"
#include "platform/window_module.h"
#include "platform/window/glyph_atlas.h"
#include "platform/window/screen_layout.h"

namespace platform {

// Every poll ends the run with RunEnded once the window was closed, an
// ending signal came or the display went away.
class WindowBackend : public PolledBackend {
public:
    // Opens the window. Throws std::runtime_error, with a German message for
    // the user, when there is no display or no font.
    explicit WindowBackend(const WindowOptions& options = {});
    ~WindowBackend() override;

    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    void discard_keys() override;

    // What the window shows, for the tests and the benchmark.
    const window::ScreenLayout& layout() const { return layout_; }
    const window::GlyphAtlas& glyphs() const { return *atlas_; }
    SDL_Window* sdl_window() const { return window_; }
    int cells_drawn_last() const { return cells_drawn_last_; }
    bool full_screen() const;
    // Brings the window up to date now.
    void show() { draw(); }

private:
    void check_ended() override;
    void draw() override;
    // Handles the events there are; waits up to timeout_ms (0: not at all)
    // for the first one.
    void poll_input(int timeout_ms) override;
    // Until the cursor next changes, or a long time.
    int longest_sleep_ms() const override;

    // On X11: sleeps on the display connection until it has something, at
    // most timeout_ms; false when nothing came.
    bool events_may_be_there(int timeout_ms);
    void handle(const SDL_Event& event);
    void toggle_full_screen();
    // Moves the window onto a display that is there; true when it was on one.
    bool keep_on_a_display();

    void relayout();
    void draw_cell(int cell, bool with_cursor);

    SDL_Window* window_ = nullptr;
    SDL_Surface* screen_ = nullptr;  // the 80 x 25 cells at the current size
    window::FontFiles fonts_;
    std::unique_ptr<window::GlyphAtlas> atlas_;
    window::ScreenLayout layout_;
    bool closed_ = false;
    bool display_lost_ = false;
    bool maximised_before_full_screen_ = false;
    bool placement_pending_ = false;  // left full screen, the window manager may still move it
    int display_fd_ = -1;                // the X server connection, or -1
    bool xlib_may_hold_events_ = true;   // Xlib read from the connection since SDL last looked
    double last_pump_ = 0;               // when SDL last looked at its events

    // What the window shows now, to draw only the cells that changed.
    ShownPage shown_;
    bool layout_valid_ = false;  // false: lay out and draw everything
    int window_width_ = -1;      // window size at the last layout
    int window_height_ = -1;
    bool exposed_ = false;       // the whole window must be handed over again
    int cursor_cell_ = -1;       // cell that shows the cursor underline, or -1
    int cursor_position_ = -1;   // where the cursor was at the last drawing
    bool cursor_was_visible_ = false;
    double blink_start_ = 0;     // when the cursor last appeared or moved
    int cells_drawn_last_ = 0;
};

}  // namespace platform
