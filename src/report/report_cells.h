// The texts of one activity as the three forms of the report show them
// (CP437, converted by each form for its output).
#pragma once

#include <string>

#include "report/log_activities.h"

// "Einmaleins", "Diktat Klasse2", ...; "Pause" for a pause outside them.
std::string activity_name(const Activity& a);

// Said of a pupil whose log is left behind after the pupil was taken off
// the pupil list.
extern const std::string kNotListed;

// An activity with a percent in a subject: a bar of the page's charts and
// a part of the means in the workbook's overview.
bool has_subject_result(const Activity& a);

// "76 von 81" or "".
std::string right_of_total(const Activity& a);

// A number or "" for -1.
std::string count_text(int n);

// The pauses as "2 Pausen, 6:10" or "".
std::string pauses_text(const Activity& a);

// The notes joined with "; " in the order they were logged; with_stop: the
// stop among them and the pauses after them.
std::string notes_text(const Activity& a, bool with_stop);

// The notes with the stop and the pauses: what the table and the page show.
std::string remarks_text(const Activity& a);
