// What the screen layer does through the layers above it. The shell
// installs these when the program starts (install_program_hooks); until
// then no menu bar is drawn and a message box does not wait.
#pragma once

struct ScreenHookTable {
    // Clearing and preparing the screen redraw the menu bar on row 1.
    void (*draw_menu_bar)() = nullptr;
    // A message box waits for one fresh key and leaves it in LastKey.
    void (*wait_for_key)() = nullptr;
};

extern ScreenHookTable ScreenHooks;
