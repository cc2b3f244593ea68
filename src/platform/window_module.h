// The window backend lives in a module of its own (SDL2 and everything it
// brings: X11, Wayland, sound libraries), opened only when the program runs
// in a window. The terminal program loads none of it.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform {

struct WindowOptions {
    bool full_screen = false;
    int cell_width = 0;  // 0: chosen from the display's size
};

// What the module gives the program.
struct WindowModule {
    // Opens the window; throws std::runtime_error with a German message
    // when there is no display or no font.
    std::unique_ptr<Backend> (*open)(const WindowOptions& options);
    // A message that ends the program, in a message box.
    void (*show_error_box)(const std::string& utf8_message);
};

// The symbol the module defines, a WindowModule.
inline constexpr const char* kWindowModuleSymbol = "timbo_window_module";
// The module's file name.
inline constexpr const char* kWindowModuleFile = "timbo-window-backend.so";

// The module, opened on the first call; nullptr when it is not there or
// does not load (why says it, for a maintainer). Where it is looked for:
// platform/module_finder.h.
const WindowModule* window_module(std::string& why);

}  // namespace platform
