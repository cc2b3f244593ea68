// The activity that is running, named in every log record and in the
// message of an internal fault ("Menü", "Einmaleins", "" in idle).
#pragma once

#include <string>

extern std::string Location;
