// SDL's key and text events turned into the keys the old BIOS gave, the
// same ones the terminal delivers: function and editing keys as 0 and a
// scan code, Enter/ESC/TAB/Backspace and Ctrl+letter as control bytes,
// typed text (umlauts and ß through the keyboard layout) as code page 437.
#pragma once

#include <SDL_keyboard.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::window {

// A key press (SDL_KEYDOWN). Keys that type text give nothing here: their
// character arrives as text input. F11 is the window's own (full screen)
// and gives nothing either.
std::optional<RawKey> map_key_press(SDL_Keycode key, Uint16 modifiers);

// True for the key that switches between window and full screen.
bool is_full_screen_key(SDL_Keycode key);

// Typed text (SDL_TEXTINPUT, UTF-8): one key per character that code page
// 437 has; a character it lacks, or one whose byte would be a control code,
// is left out, so typed text never turns into a control key.
std::vector<RawKey> map_text_input(const std::string& utf8);

}  // namespace platform::window
