// The file descriptor of the window's connection to the X server, so that
// an idle wait can sleep on it directly: SDL's own wait asks the X library
// for events some twenty times per poll of the key reader, which costs more
// processor time than the terminal's whole wait. -1 on any other display
// system (Wayland, SDL's offscreen driver); SDL's own wait is used there.
#pragma once

#include <SDL.h>

namespace platform::window {

int display_connection_fd(SDL_Window* window);

}  // namespace platform::window
