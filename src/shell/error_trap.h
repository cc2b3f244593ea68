// The one error trap: a message for every run-time failure, then idle.
#pragma once

#include <exception>

// Shows the message box(es) for this error number on a cleared screen.
void error_trap(int error_number);

// The number under which the trap reports an exception that is not a file
// failure (an internal fault).
int internal_error_number(const std::exception& fault);
