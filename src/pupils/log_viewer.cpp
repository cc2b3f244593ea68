#include "pupils/log_viewer.h"

// The log viewer arrives with the pupil module; until then F2 is an
// ordinary key.
void show_log() {}
