// The logged-in pupil and the paths of the pupil's files.
#pragma once

#include <string>

extern std::string PupilName;
extern std::string PupilFolder;
extern std::string LogFilePath;
extern std::string ErrorListPath;
extern std::string BookmarkPath;
extern int LoggingActive;  // 1: a pupil is logged in, log records are written

void reset_pupil_paths();
