/*
 * Holds the pupil's name, paths and logging switch, reset together so that logging is not left on
 * with an empty log path.
 */
#include "state/pupil_paths.h"

std::string PupilName;
std::string PupilFolder;
std::string LogFilePath;
std::string ErrorListPath;
std::string BookmarkPath;
int LoggingActive = 0;

void reset_pupil_paths() {
    PupilName.clear();
    PupilFolder.clear();
    LogFilePath.clear();
    ErrorListPath.clear();
    BookmarkPath.clear();
    LoggingActive = 0;
}
