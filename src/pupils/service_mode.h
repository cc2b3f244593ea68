// The teacher's service mode and its "Service" menu.
#pragma once

#include <string>

extern std::string ServiceState;  // "ein" or "aus"

// Switches service mode over: off when it is on, on (after the code) when off.
void toggle_service_mode();
