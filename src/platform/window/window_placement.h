// Where the window goes among the displays there are now. A monitor can go
// away while the program runs (unplugged while the window was full screen
// on it); the window must not come back where that monitor was, out of
// sight.
#pragma once

#include <SDL_rect.h>

#include <vector>

namespace platform::window {

// The window's place (position and size) moved onto a display: unchanged
// when its centre lies on one of them; otherwise centred on the first
// display, made smaller where it is larger than that display. No displays:
// unchanged.
SDL_Rect place_on_a_display(const SDL_Rect& window, const std::vector<SDL_Rect>& displays);

// The size of the first window for cells of this width (the screen and a
// border of a cell): at most the usable area of the display it opens on.
void first_window_size(int cell_width, const SDL_Rect& usable, int& width, int& height);

}  // namespace platform::window
