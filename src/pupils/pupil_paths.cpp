/*
 * Holds the current pupil's shared name, paths and logging flag, cleared together.
 */
#include "pupils/pupil_paths.h"

std::string PupilName;
std::string PupilFolder;
std::string LogFilePath;
int LoggingActive = 0;

void reset_pupil_paths() {
    PupilName.clear();
    PupilFolder.clear();
    LogFilePath.clear();
    LoggingActive = 0;
}
