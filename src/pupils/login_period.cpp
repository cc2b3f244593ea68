#include "pupils/login_period.h"

// The login arrives with the pupil module; until then nobody is logged in
// and nothing is logged.
void start_login_period() {}
