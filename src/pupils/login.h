// The login: a project from the project list, then a pupil from its list.
#pragma once

#include <string>

#include "platform/files.h"

// A list the login could not read: a folder, a pipe or a device where the
// list belongs, a link out of the data folder, no right to read it. Thrown
// by log_in with the failure and the list's path, so that the one who
// called it can say which list and go on without a pupil.
struct UnreadableList {
    platform::FileError failure;
    std::string path;
    bool project_list;  // else one project's pupil list
};

// Returns only when a pupil has been chosen; sets the login results
// (ProjectName .. PupilDescription) and PupilName. Throws UnreadableList.
void log_in();
