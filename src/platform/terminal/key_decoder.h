// Turns what curses delivers for one key press into the key the old BIOS
// would have given. Pure: no curses state, so the tests can drive it.
#pragma once

#include <optional>

#include "platform/platform.h"

namespace platform::terminal {

// A function-key code (get_wch returned KEY_CODE_YES): arrows, F keys,
// Home/End, ... give ch 0 and a scan code; Enter, Backspace and Shift+TAB
// map to their BIOS form; anything else (KEY_RESIZE, unknown keys) is nothing.
std::optional<RawKey> decode_key_code(int code);

// A typed character (get_wch returned OK). Enter, ESC, TAB, Backspace and the
// Ctrl+letter bytes pass as control bytes; other text goes through code page
// 437. A character that code page 437 lacks, or whose byte would be a control
// code, is nothing: typed text never turns into a control key.
std::optional<RawKey> decode_character(char32_t ch);

}  // namespace platform::terminal
