#include "platform/window/key_map.h"

#include "platform/cp437.h"

namespace platform::window {

namespace {

RawKey extended(std::uint8_t scan_code) { return RawKey{0, scan_code}; }
RawKey plain(std::uint8_t ch) { return RawKey{ch, 0}; }

// The keypad's editing keys while Num Lock is off; with it on, the digits
// and the comma come as text.
std::optional<RawKey> keypad_editing_key(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_7: return extended(scan::kHome);
        case SDLK_KP_8: return extended(scan::kUp);
        case SDLK_KP_9: return extended(scan::kPageUp);
        case SDLK_KP_4: return extended(scan::kLeft);
        case SDLK_KP_6: return extended(scan::kRight);
        case SDLK_KP_1: return extended(scan::kEnd);
        case SDLK_KP_2: return extended(scan::kDown);
        case SDLK_KP_3: return extended(scan::kPageDown);
        case SDLK_KP_0: return extended(scan::kInsert);
        case SDLK_KP_PERIOD: case SDLK_KP_COMMA: case SDLK_KP_DECIMAL: return extended(scan::kDelete);
        default: return std::nullopt;
    }
}

}  // namespace

bool is_full_screen_key(SDL_Keycode key) { return key == SDLK_F11; }

std::optional<RawKey> map_key_press(SDL_Keycode key, Uint16 modifiers) {
    if (key >= SDLK_F1 && key <= SDLK_F10)
        return extended(static_cast<std::uint8_t>(scan::kF1 + (key - SDLK_F1)));
    switch (key) {
        case SDLK_RETURN: case SDLK_RETURN2: case SDLK_KP_ENTER: return plain(13);
        case SDLK_ESCAPE: return plain(27);
        case SDLK_TAB: return (modifiers & KMOD_SHIFT) != 0 ? extended(scan::kShiftTab) : plain(9);
        case SDLK_BACKSPACE: return plain(8);
        case SDLK_LEFT: return extended(scan::kLeft);
        case SDLK_RIGHT: return extended(scan::kRight);
        case SDLK_UP: return extended(scan::kUp);
        case SDLK_DOWN: return extended(scan::kDown);
        case SDLK_HOME: return extended(scan::kHome);
        case SDLK_END: return extended(scan::kEnd);
        case SDLK_PAGEUP: return extended(scan::kPageUp);
        case SDLK_PAGEDOWN: return extended(scan::kPageDown);
        case SDLK_INSERT: return extended(scan::kInsert);
        case SDLK_DELETE: return extended(scan::kDelete);
        default: break;
    }
    if ((modifiers & KMOD_NUM) == 0)
        if (auto k = keypad_editing_key(key)) return k;
    // Ctrl+letter gives its control byte, as on the terminal's raw keyboard.
    // With Alt as well it is left out (AltGr is Ctrl+Alt on some systems and
    // types text).
    if ((modifiers & KMOD_CTRL) != 0 && (modifiers & (KMOD_ALT | KMOD_MODE)) == 0 && key >= SDLK_a && key <= SDLK_z)
        return plain(static_cast<std::uint8_t>(key - SDLK_a + 1));
    return std::nullopt;
}

std::vector<RawKey> map_text_input(const std::string& utf8) {
    std::vector<RawKey> keys;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = cp437::decode_utf8(utf8.data(), utf8.size(), i);
        const int byte = cp437::from_unicode(cp);
        // 127 is the house glyph in code page 437 but DEL to every program.
        if (byte < 32 || byte == 127) continue;
        keys.push_back(plain(static_cast<std::uint8_t>(byte)));
    }
    return keys;
}

}  // namespace platform::window
