// The texts of one activity as the three forms of the report show them
// (CP437, converted by each form for its output).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "report/log_activities.h"

// Appends a CP437 text as UTF-8.
void append_utf8(std::string& out, std::string_view cp437_text);

// Appends a number in decimal.
void append_number(std::string& out, long long n);

// Appends texts as they stand and numbers in decimal, one after the other:
// the forms build each pupil's part in one buffer this way, which is many
// times faster than a stream.
template <typename... Parts>
void append(std::string& out, const Parts&... parts) {
    const auto one = [&out](const auto& part) {
        if constexpr (std::is_integral_v<std::decay_t<decltype(part)>>)
            append_number(out, part);
        else
            out += std::string_view(part);
    };
    (one(parts), ...);
}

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
