// The teacher's service mode and its "Service" menu.
//
// Switching it on asks for a code that changes every minute: the last two
// digits of hours + minutes + the teacher's service number (position 3 of
// "timbo.cfg"), always written with two digits. Only characters 2 and 3 of
// the four typed are tested, so the teacher types any character, the two
// digits and any character. At 10:47 with the number 2718 the code is 75.
// The field shows "*" for each character typed, and three wrong codes in
// a row stop "Service ein" for ten minutes (service_lockout.h).
#pragma once

#include <string>

extern std::string ServiceState;  // "ein" or "aus"

// Switches service mode over: off when it is on, on (after the code) when off.
void toggle_service_mode();

// A usable service number: 1 to 9 digits, nothing else.
bool is_service_number(const std::string& number);

// The two-digit code for a time of day "hh:mm:ss" and a usable service number.
std::string service_code(const std::string& time_text, const std::string& number);
