/*
 * Puts the screen layer's shared globals back to their start-up values; the next window saves
 * image 1 again.
 */
#include "screen/screen_state.h"

#include "screen/lock_wait_note.h"
#include "screen/screen_images.h"
#include "screen/windows.h"
#include "screen/work_screen.h"

void reset_screen_state() {
    WinTop = WinLeft = WinBottom = WinRight = 0;
    WindowFrame = WindowShadow = 1;
    WindowsOpened = 0;
    ImageCount = 0;
    HintIndent = 3;
    reset_lock_wait_note();
}
