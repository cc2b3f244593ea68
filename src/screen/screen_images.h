// The stack of saved screens: one numbered image file per open window in
// the root folder of the current drive (SCREEN01.IMG .. SCREEN99.IMG).
#pragma once

#include <string>

extern int ImageCount;  // number of the newest saved image; 0 = none

// Program path of the image file with this number: "\SCREEN07.IMG".
std::string screen_image_path(int number);

void save_screen();
void restore_screen();
