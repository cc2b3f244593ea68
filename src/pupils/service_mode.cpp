#include "pupils/service_mode.h"

std::string ServiceState = "aus";

// Service mode arrives with the pupil module; until then switching it only
// changes the state, which is what switching it off at start-up needs.
void toggle_service_mode() { ServiceState = ServiceState == "ein" ? "aus" : "ein"; }
