// The class report's data: the projects of a data folder, their pupils and
// each pupil's activities, read without changing a single file.
#pragma once

#include <string>
#include <vector>

#include "report/log_activities.h"

struct PupilReport {
    std::string name;         // short name as the list holds it (CP437)
    std::string description;  // what the teacher typed beside it
    bool listed = true;       // false: a log left behind by a pupil taken off the list
    std::vector<Activity> activities;
};

struct ProjectReport {
    std::string name;
    std::string description;
    std::vector<PupilReport> pupils;
};

struct ClassReport {
    std::vector<ProjectReport> projects;
    // What could not be used, as "file:line: what", and where the data came
    // from when not from the folder named (UTF-8, for stderr).
    std::vector<std::string> problems;
};

// Reads the data folder (a host path): the project list, each project's
// pupil list (only `project` when it is not empty, compared without regard
// to case) and the logs in its pupil folder. A missing project list or an
// unknown project throws ReportError; a log's unreadable lines and a
// missing pupil list become problems, and the rest is used.
ClassReport read_class_report(const std::string& data_folder, const std::string& project);

struct ReportError {
    std::string message;  // UTF-8
};

// Why a file could not be read, for a teacher ("fehlt", "nicht lesbar
// (…)"): the words for the file layer's error number, never the system's
// own (English) message.
std::string file_error_text(int error_number);
