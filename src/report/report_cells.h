// The texts of one activity as the three forms of the report show them
// (CP437, converted by each form for its output).
#pragma once

#include <string>

#include "report/log_activities.h"

// "Einmaleins", "Diktat Klasse2", ...; "Pause" for a pause outside them.
std::string activity_name(const Activity& a);

// "76 von 81" or "".
std::string right_of_total(const Activity& a);

// A number or "" for -1.
std::string count_text(int n);

// The pauses as "2 Pausen, 6:10" or "".
std::string pauses_text(const Activity& a);

// The stop, the pauses and the other notes, joined with "; ".
std::string remarks_text(const Activity& a);
