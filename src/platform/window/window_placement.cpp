#include "platform/window/window_placement.h"

#include <algorithm>

#include "platform/window/screen_layout.h"

namespace platform::window {

SDL_Rect place_on_a_display(const SDL_Rect& window, const std::vector<SDL_Rect>& displays) {
    const SDL_Point centre{window.x + window.w / 2, window.y + window.h / 2};
    for (const SDL_Rect& display : displays)
        if (SDL_PointInRect(&centre, &display) == SDL_TRUE) return window;
    if (displays.empty()) return window;
    const SDL_Rect& to = displays.front();
    SDL_Rect placed = window;
    placed.w = std::min(window.w, to.w);
    placed.h = std::min(window.h, to.h);
    placed.x = to.x + (to.w - placed.w) / 2;
    placed.y = to.y + (to.h - placed.h) / 2;
    return placed;
}

void first_window_size(int cell_width, const SDL_Rect& usable, int& width, int& height) {
    window_size_for_cells(cell_width, width, height);
    // On a display too small even for the smallest cells with their border
    // (640 x 480), the border gives way first.
    if (usable.w > 0) width = std::min(width, usable.w);
    if (usable.h > 0) height = std::min(height, usable.h);
}

}  // namespace platform::window
