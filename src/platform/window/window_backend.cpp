#include "platform/window/window_backend.h"

#include <SDL_ttf.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host_clock.h"
#include "platform/signals.h"
#include "platform/window/display_connection.h"
#include "platform/window/dos_palette.h"
#include "platform/window/key_map.h"
#include "platform/window/window_icon.h"
#include "platform/window/window_placement.h"

namespace platform {

namespace {

constexpr double kBlinkHalfPeriod = 0.25;  // seconds on, then as long off
constexpr double kLongestWithoutSdl = 0.5;  // seconds between SDL's looks at its events
// The longest sleep without a cursor to blink: until SDL's next look is due,
// however long the program itself waits.
constexpr int kIdleTimeoutMs = static_cast<int>(kLongestWithoutSdl * 1000);
constexpr int kLongestSdlWaitMs = 100;      // between looks for a signal, where SDL waits

std::runtime_error sdl_failure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

constexpr const char* kNoDisplay =
    "Kein Bildschirm f\xC3\xBCr das Fenster gefunden (DISPLAY oder WAYLAND_DISPLAY fehlt oder nennt "
    "keinen). Im Terminal startet TIMBO mit: timbo --terminal";

// SDL's offscreen and dummy drivers show nothing; SDL takes the offscreen
// one by itself where it finds no display. Only SDL_VIDEODRIVER may ask for
// them (the tests do).
bool shows_nothing_unasked(const char* driver) {
    if (driver == nullptr) return true;
    if (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked == nullptr) return true;
    const std::string list = std::string(",") + asked + ",";
    const std::string wanted = std::string(",") + driver + ",";
    return SDL_strcasestr(list.c_str(), wanted.c_str()) == nullptr;
}

// The usable area (without panels) of the display the window opens on.
SDL_Rect usable_bounds_of_first_display() {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    return usable;
}

}  // namespace

WindowBackend::WindowBackend(const WindowOptions& options) {
    // Signals are the program's own, as in the terminal: SDL would turn
    // SIGINT and SIGTERM into a quit event and leave the other ending
    // signals to their default action, past every clean-up.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    install_signal_handlers(nullptr);
    // The screen saver may come on while the program waits, as it does
    // over a terminal.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string(kNoDisplay) + " (" + SDL_GetError() + ")");
    if (shows_nothing_unasked(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        throw std::runtime_error(kNoDisplay);
    }
    // On X11 the window's own pixels go to the display as they are, only
    // the rectangles that changed (X11 shared memory). Otherwise SDL puts an
    // OpenGL renderer behind the window surface, which draws every pixel of
    // every frame and, without a graphics card, keeps a few dozen threads.
    // On Wayland the hint leaves the window without a surface at all.
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (TTF_Init() != 0) {
        SDL_Quit();
        throw sdl_failure("Keine Schrift m\xC3\xB6glich");
    }
    try {
        fonts_ = window::find_font_files();
        const SDL_Rect usable = usable_bounds_of_first_display();
        int cell_width = options.cell_width;
        if (cell_width <= 0) cell_width = window::cell_width_for_display(usable.w, usable.h);
        int width = 0;
        int height = 0;
        window::first_window_size(cell_width, usable, width, height);
        Uint32 flags = SDL_WINDOW_RESIZABLE;
        if (options.full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("TIMBO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (window_ == nullptr) throw sdl_failure("Das Fenster l\xC3\xA4sst sich nicht \xC3\xB6""ffnen");
        window::watch_display_connection(window_);
        SDL_SetWindowMinimumSize(window_, std::min(width, kColumns * window::kSmallestCellWidth),
                                 std::min(height, kRows * 2 * window::kSmallestCellWidth));
        if (SDL_Surface* icon = window::make_window_icon(64)) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
        // The program is for the keyboard only: a mouse pointer over the
        // window would only invite a young pupil to click and wait.
        SDL_ShowCursor(SDL_DISABLE);
        SDL_StartTextInput();
        display_fd_ = window::display_connection_fd(window_);
        if (!options.full_screen) keep_on_a_display();
        video().colour = true;
        blink_start_ = monotonic_seconds();
        relayout();
    } catch (...) {
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        TTF_Quit();
        SDL_Quit();
        throw;
    }
}

WindowBackend::~WindowBackend() {
    atlas_.reset();  // before TTF_Quit
    if (screen_ != nullptr) SDL_FreeSurface(screen_);
    // SDL waits for the X server to confirm that the window is gone, which
    // a broken connection never does: the process ends without it.
    if (window::display_connection_lost()) {
        TTF_Quit();
        return;
    }
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void WindowBackend::check_ended() {
    if (const int sig = pending_signal()) throw RunEnded::by_signal(sig);
    if (display_lost_ || window::display_connection_lost()) throw RunEnded::lost();
    if (closed_) throw RunEnded::closed();
}

bool WindowBackend::full_screen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// --- events ----------------------------------------------------------------

bool WindowBackend::events_may_be_there(int timeout_ms) {
    if (xlib_may_hold_events_) return true;
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
    pollfd fds[2] = {{display_fd_, POLLIN, 0}, {signal_wake_descriptor(), POLLIN, 0}};
    // Readable, an error (the connection broke), or a signal.
    const int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout_ms);
    if (ready > 0 && fds[1].revents != 0) drain_signal_wake();
    return ready != 0;
}

void WindowBackend::poll_input(int timeout_ms) {
    SDL_Event event;
    if (display_fd_ >= 0) {
        // SDL is asked twice a second all the same: an input method that
        // talks over D-Bus delivers its text outside the X connection.
        if (!events_may_be_there(timeout_ms) && monotonic_seconds() - last_pump_ < kLongestWithoutSdl) return;
        while (SDL_PollEvent(&event) != 0) handle(event);
        xlib_may_hold_events_ = false;
        last_pump_ = monotonic_seconds();
        return;
    }
    // SDL's own wait goes on through a signal: it is given short slices.
    timeout_ms = std::min(timeout_ms, kLongestSdlWaitMs);
    const int got = timeout_ms > 0 ? SDL_WaitEventTimeout(&event, timeout_ms) : SDL_PollEvent(&event);
    if (got == 0) return;
    handle(event);
    while (SDL_PollEvent(&event) != 0) handle(event);
}

void WindowBackend::handle(const SDL_Event& event) {
    switch (event.type) {
        // SDL ends its event stream when the display went away (a Wayland
        // compositor that ended); after the window was closed it only
        // follows the close.
        case SDL_QUIT:
            if (!closed_) display_lost_ = true;
            break;
        // A monitor unplugged: the window must not stay where it was.
        case SDL_DISPLAYEVENT:
            if (event.display.event == SDL_DISPLAYEVENT_DISCONNECTED && !full_screen()) keep_on_a_display();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
                // Leaving full screen, the window manager may put the window
                // back only now, where it was before.
                case SDL_WINDOWEVENT_MOVED:
                    if (placement_pending_ && !full_screen()) placement_pending_ = !keep_on_a_display();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: layout_valid_ = false; break;
                case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (window::is_full_screen_key(event.key.keysym.sym)) {
                if (event.key.repeat == 0) toggle_full_screen();
            } else if (auto key = window::map_key_press(event.key.keysym.sym, event.key.keysym.mod)) {
                keys().push_back(*key);
            }
            break;
        case SDL_TEXTINPUT:
            for (const RawKey& key : window::map_text_input(event.text.text)) keys().push_back(key);
            break;
        default: break;
    }
}

void WindowBackend::toggle_full_screen() {
    const bool to_full = !full_screen();
    if (to_full) maximised_before_full_screen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    SDL_SetWindowFullscreen(window_, to_full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!to_full) {
        if (maximised_before_full_screen_) SDL_MaximizeWindow(window_);
        placement_pending_ = !keep_on_a_display();
    }
    layout_valid_ = false;
    xlib_may_hold_events_ = true;
}

bool WindowBackend::keep_on_a_display() {
    std::vector<SDL_Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0) displays.push_back(bounds);
    }
    SDL_Rect now{};
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.w, &now.h);
    const SDL_Rect placed = window::place_on_a_display(now, displays);
    if (placed.w != now.w || placed.h != now.h) SDL_SetWindowSize(window_, placed.w, placed.h);
    if (placed.x != now.x || placed.y != now.y) SDL_SetWindowPosition(window_, placed.x, placed.y);
    return SDL_RectEquals(&placed, &now) == SDL_TRUE;
}

int WindowBackend::longest_sleep_ms() const {
    if (!video().cursor_visible) return kIdleTimeoutMs;
    const double elapsed = monotonic_seconds() - blink_start_;
    const double next = (std::floor(elapsed / kBlinkHalfPeriod) + 1) * kBlinkHalfPeriod;
    return std::max(1, static_cast<int>(std::ceil((next - elapsed) * 1000.0)));
}

// --- keyboard --------------------------------------------------------------

void WindowBackend::discard_keys() {
    keys().clear();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
}

// --- screen ----------------------------------------------------------------

void WindowBackend::relayout() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) throw sdl_failure("Das Fenster hat keine Zeichenfl\xC3\xA4" "che");
    const window::ScreenLayout layout = window::layout_for_window(surface->w, surface->h);
    if (!atlas_ || layout.cell_width != layout_.cell_width || layout.cell_height != layout_.cell_height) {
        atlas_ = std::make_unique<window::GlyphAtlas>(fonts_, layout.cell_width, layout.cell_height);
        if (screen_ != nullptr) SDL_FreeSurface(screen_);
        screen_ = SDL_CreateRGBSurfaceWithFormat(0, layout.screen_width(), layout.screen_height(), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        if (screen_ == nullptr) throw sdl_failure("Kein Speicher f\xC3\xBCr den Bildschirm");
    }
    layout_ = layout;
    xlib_may_hold_events_ = true;  // a new window surface talked to the display
    SDL_GetWindowSize(window_, &window_width_, &window_height_);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the border
    layout_valid_ = true;
}

void WindowBackend::draw_cell(int cell, bool with_cursor) {
    const std::uint8_t ch = shown_.character(cell);
    const std::uint8_t attribute = shown_.attribute(cell);
    const window::Rgb fg = window::foreground_of(attribute);
    const window::Rgb bg = window::background_of(attribute);
    const int w = layout_.cell_width;
    const int h = layout_.cell_height;
    const int x0 = (cell % kColumns) * w;
    const int y0 = (cell / kColumns) * h;
    // The old cursor: two scan lines near the bottom of the cell.
    const int cursor_top = h * 13 / 16;
    const int cursor_bottom = h * 15 / 16;

    auto blend = [](std::uint8_t f, std::uint8_t b, unsigned a) {
        return static_cast<Uint32>((f * a + b * (255 - a) + 127) / 255);
    };
    const auto& mask = atlas_->mask(ch);
    auto* base = static_cast<Uint8*>(screen_->pixels);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(base + (y0 + y) * screen_->pitch) + x0;
        const bool cursor_row = with_cursor && y >= cursor_top && y < cursor_bottom;
        for (int x = 0; x < w; ++x) {
            const unsigned a = cursor_row ? 255u : mask[static_cast<std::size_t>(y * w + x)];
            row[x] = 0xFF000000u | (blend(fg.r, bg.r, a) << 16) | (blend(fg.g, bg.g, a) << 8) | blend(fg.b, bg.b, a);
        }
    }
}

void WindowBackend::draw() {
    if (window_ == nullptr || closed_ || display_lost_ || window::display_connection_lost()) return;
    bool all = false;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width != window_width_ || height != window_height_) layout_valid_ = false;
    if (!layout_valid_) {
        relayout();
        all = true;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;

    // Which cell shows the cursor: it blinks from the moment it appears or moves.
    const Video& v = video();
    const int cursor_at = (std::clamp(v.cursor_row, 1, kRows) - 1) * kColumns + std::clamp(v.cursor_col, 1, kColumns) - 1;
    int wanted_cursor = -1;
    if (v.cursor_visible) {
        if (!cursor_was_visible_ || cursor_at != cursor_position_) blink_start_ = monotonic_seconds();
        const double phase = (monotonic_seconds() - blink_start_) / kBlinkHalfPeriod;
        if (static_cast<long>(std::floor(phase)) % 2 == 0) wanted_cursor = cursor_at;
    }
    cursor_was_visible_ = v.cursor_visible;
    cursor_position_ = cursor_at;

    std::array<int, kRows> first{};
    std::array<int, kRows> last{};
    first.fill(kColumns);
    last.fill(-1);
    int drawn = 0;
    auto mark = [&](int cell) {
        const int r = cell / kColumns;
        const int c = cell % kColumns;
        first[static_cast<std::size_t>(r)] = std::min(first[static_cast<std::size_t>(r)], c);
        last[static_cast<std::size_t>(r)] = std::max(last[static_cast<std::size_t>(r)], c);
        ++drawn;
    };

    if (all) shown_.forget();
    const auto& runs = shown_.take_changes(v.memory);
    SDL_LockSurface(screen_);
    for (const ChangedRun& run : runs)
        for (int column = run.first; column <= run.last; ++column) {
            draw_cell(run.row * kColumns + column, run.row * kColumns + column == wanted_cursor);
            mark(run.row * kColumns + column);
        }
    // The cells the cursor leaves or comes to, where they did not change.
    auto in_a_run = [&](int cell) {
        return std::any_of(runs.begin(), runs.end(), [&](const ChangedRun& run) {
            return run.row == cell / kColumns && run.first <= cell % kColumns && cell % kColumns <= run.last;
        });
    };
    if (cursor_cell_ != wanted_cursor)
        for (int cell : {cursor_cell_, wanted_cursor})
            if (cell >= 0 && !in_a_run(cell)) draw_cell(cell, cell == wanted_cursor), mark(cell);
    SDL_UnlockSurface(screen_);
    cursor_cell_ = wanted_cursor;
    cells_drawn_last_ = drawn;

    // Hand the changed stretch of each row to the display.
    std::array<SDL_Rect, kRows> rects{};
    int count = 0;
    for (int r = 0; r < kRows; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        if (last[ri] < 0) continue;
        SDL_Rect src{first[ri] * layout_.cell_width, r * layout_.cell_height,
                     (last[ri] - first[ri] + 1) * layout_.cell_width, layout_.cell_height};
        SDL_Rect dst{layout_.left + src.x, layout_.top + src.y, src.w, src.h};
        SDL_BlitSurface(screen_, &src, surface, &dst);
        rects[static_cast<std::size_t>(count++)] = dst;
    }
    if (all || exposed_) {
        SDL_UpdateWindowSurface(window_);
        xlib_may_hold_events_ = true;
    } else if (count > 0) {
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), count);
        xlib_may_hold_events_ = true;  // waiting for the display, Xlib may have read events
    }
    exposed_ = false;
}

}  // namespace platform
