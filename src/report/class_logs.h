// The class report's data: the projects of a data folder, their pupils and
// each pupil's activities, read without changing a single file and handed
// to the report's form pupil by pupil.
#pragma once

#include <functional>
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
};

// A form of the report, handed what is read as it is read: a project, each
// of its pupils with the activities of the pupil's log (gone once the form
// has written them), the end of the project, the next one, and the end of
// the report. So the report holds a few pupils at a time, whatever the
// size of the school.
class ReportForm {
public:
    virtual ~ReportForm() = default;
    virtual void begin_project(const ProjectReport& project) = 0;
    // What a form can make of a pupil on its own (a text, the pupil's part
    // of the output), made beside the writing of the pupils before it, on
    // another thread: it must change nothing. pupil() is given it. part
    // comes empty, with the room an earlier pupil's part took, to be used
    // again.
    virtual void prepare(const ProjectReport& /*project*/, const PupilReport& /*pupil*/, std::string& /*part*/) const {}
    virtual void pupil(const PupilReport& pupil, const std::string& prepared) = 0;
    virtual void end_project() = 0;
    virtual void end() = 0;
};

// What could not be used, as "file:line: what", and where the data came
// from when not from the folder named (UTF-8, for stderr), told as it is
// found.
using ProblemNote = std::function<void(const std::string& utf8)>;

// Reads the data folder (a host path) into the form: the project list, each
// project's pupil list (only `project` when it is not empty, compared
// without regard to case) and the logs in its pupil folder. A missing
// project list or an unknown project throws ReportError before the form is
// handed anything; a log's unreadable lines and a missing pupil list
// become problems, and the rest is used.
void read_class_report(const std::string& data_folder, const std::string& project, ReportForm& form, const ProblemNote& problem);

struct ReportError {
    std::string message;  // UTF-8
};

// Why a file could not be read, for a teacher ("fehlt", "nicht lesbar
// (…)"): the words for the file layer's error number, never the system's
// own (English) message.
std::string file_error_text(int error_number);
