#include "pupils/project_service.h"

// The service functions arrive with service mode; until then the "Service"
// menu cannot be reached and these return at once.
void new_project() {}
void new_pupil() {}
void delete_project() {}
void delete_pupil() {}
