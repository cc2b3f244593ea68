#include "platform/window/display_connection.h"

#include <SDL_syswm.h>  // brings in Xlib, kept out of the other files

#include <atomic>

namespace platform::window {

namespace {

std::atomic<bool> g_lost{false};

#if defined(SDL_VIDEO_DRIVER_X11)
Display* x11_display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        return info.info.x11.display;
    return nullptr;
}

// Called by Xlib when the connection broke; the library's own handler
// would print an English line for the user.
int note_broken_connection(Display*) {
    g_lost = true;
    return 0;
}

// Called after it instead of exit(1). Returning leaves the connection
// marked broken, and Xlib's calls on it return at once from now on.
void stay_alive_after_broken_connection(Display*, void*) { g_lost = true; }
#endif

}  // namespace

int display_connection_fd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (Display* display = x11_display(window)) return ConnectionNumber(display);
#else
    (void)window;
#endif
    return -1;
}

void watch_display_connection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (Display* display = x11_display(window)) {
        XSetIOErrorHandler(note_broken_connection);
        XSetIOErrorExitHandler(display, stay_alive_after_broken_connection, nullptr);
    }
#else
    (void)window;
#endif
}

bool display_connection_lost() { return g_lost; }

}  // namespace platform::window
