/*
 * Holds the running activity's name in one shared string, which reset_state and each new login
 * empty.
 */
#include "state/location.h"

std::string Location;
