// The machine's own clock, as both real backends (terminal and window) read
// it: the local time of day and a steady clock for waits.
#pragma once

#include <string>

namespace platform {

double host_seconds_since_midnight();
std::string host_date_text();  // MM-DD-YYYY
std::string host_time_text();  // hh:mm:ss

// Seconds of a clock that never jumps (for deadlines of waits).
double monotonic_seconds();

}  // namespace platform
