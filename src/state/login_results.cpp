/*
 * Keeps the chosen project and pupil in shared strings that are emptied together, so no part of an
 * earlier choice remains.
 */
#include "state/login_results.h"

std::string ProjectName;
std::string ProjectDescription;
std::string ProjectFolder;
std::string ProjectPathPart;
std::string PupilDescription;

void reset_login_results() {
    ProjectName.clear();
    ProjectDescription.clear();
    ProjectFolder.clear();
    ProjectPathPart.clear();
    PupilDescription.clear();
}
