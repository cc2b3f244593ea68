// The one error trap: a message for every run-time failure, then idle.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/files.h"

// Shows the message box(es) for this error number on a cleared screen.
void error_trap(int error_number);
// The same for a file failure: a refusal that names its file gets its own
// message, saying which file and what the teacher can do.
void error_trap(const platform::FileError& failure);

// The texts of those boxes, in their order (code page 437): also for the
// program's last words when a failure inside the trap ends it.
std::vector<std::string> error_messages(int error_number);

// The number under which the trap reports an exception that is not a file
// failure (an internal fault).
int internal_error_number(const std::exception& fault);
