// The login: a project from the project list, then a pupil from its list.
#pragma once

// Returns only when a pupil has been chosen; sets the login results
// (ProjectName .. PupilDescription) and PupilName.
void log_in();
