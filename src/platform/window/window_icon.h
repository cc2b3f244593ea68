// The program's icon, drawn from a few rectangles on a 16 x 16 grid: a blue
// text screen with a grey menu bar, a white T and a bar of four colours. The
// desktop icon (desktop/timbo.svg) is the same picture.
#pragma once

#include <SDL.h>

namespace platform::window {

// A new surface of size x size pixels (size a multiple of 16), or nullptr.
SDL_Surface* make_window_icon(int size);

}  // namespace platform::window
