// The window's connection to the X server.
//
// Its file descriptor lets an idle wait sleep on it directly: SDL's own
// wait asks the X library for events some twenty times per poll of the key
// reader, which costs more processor time than the terminal's whole wait.
//
// A connection that breaks (the X server ended, the window killed with
// xkill or xdotool windowkill, the network to a remote display gone) would
// end the process inside the X library, which calls exit past every
// clean-up. Watched, the break is only noted: the library's calls on the
// broken connection return at once, and the backend ends the run in order
// at its next poll.
#pragma once

#include <SDL.h>

namespace platform::window {

// -1 on any other display system (Wayland, SDL's offscreen driver); SDL's
// own wait is used there.
int display_connection_fd(SDL_Window* window);

// Watches the window's X connection (nothing on other display systems).
void watch_display_connection(SDL_Window* window);

// True once a watched connection broke.
bool display_connection_lost();

}  // namespace platform::window
