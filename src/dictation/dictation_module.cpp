#include "dictation/dictation_module.h"

// The dictation arrives with its own module; until then its menu items and
// the offers at login return at once.
void run_dictation_module() {}
void run_error_list() {}
void continue_dictation() {}
