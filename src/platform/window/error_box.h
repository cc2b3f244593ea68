// A message that ends the program, shown in a message box as well as on
// standard error: a pupil who started the program from the desktop sees no
// standard error. SDL shows the box without a window of the program's own
// (also before SDL is started or after it was ended); where there is no
// display for it, standard error alone has the message.
#pragma once

#include <string>

namespace platform::window {

void show_error_box(const std::string& utf8_message);

}  // namespace platform::window
