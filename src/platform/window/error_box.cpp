/*
 * Passes the text to SDL's simple error box, which blocks until dismissed.
 */
#include "platform/window/error_box.h"

#include <SDL.h>

namespace platform::window {

void show_error_box(const std::string& utf8_message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "TIMBO", utf8_message.c_str(), nullptr);
}

}  // namespace platform::window
