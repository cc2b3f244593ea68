// What the login chose: the project and the pupil, kept until the next login.
#pragma once

#include <string>

extern std::string ProjectName;         // upper case, as the project list gives it
extern std::string ProjectDescription;
extern std::string ProjectFolder;       // DataFolder + "\projekte\" + name + "\"
extern std::string ProjectPathPart;     // "\" + name + "\", for list titles
extern std::string PupilDescription;

void reset_login_results();
