// The texts of one activity as the three forms of the report show them
// (CP437, converted by each form for its output). A school year holds
// thousands of activities per pupil: the forms write the cells straight
// into their part, piece by piece, and the functions that return a cell as
// a string of its own are for the workbook and for checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "report/log_activities.h"

// Appends a CP437 text as UTF-8.
void append_utf8(std::string& out, std::string_view cp437_text);

// Whether a CP437 byte is one a form cannot copy as it stands: one
// converted to UTF-8 (all but printable ASCII) or one of the form's own
// (those it quotes or escapes).
template <char... Own>
constexpr bool byte_apart(unsigned char c) {
    return c < 0x20 || c >= 0x7F || ((c == static_cast<unsigned char>(Own)) || ...);
}

// The place of the first byte apart from at on, or the end of the text:
// eight bytes at a time while none of them is apart. A form scans a text
// once so and copies the runs between.
template <char... Own>
[[gnu::always_inline]] inline std::size_t next_apart(std::string_view text, std::size_t at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
    // Bytes of zero in y show in their high bit, and only if there are.
    const auto zeros = [](std::uint64_t y) { return (y - kOnes) & ~y; };
    while (at + 8 <= text.size()) {
        std::uint64_t x;
        std::memcpy(&x, text.data() + at, 8);
        const std::uint64_t below_blank = (x - 0x20 * kOnes) & ~x;
        const std::uint64_t apart = x | below_blank | zeros(x ^ 0x7F * kOnes) | (zeros(x ^ static_cast<unsigned char>(Own) * kOnes) | ... | 0);
        if (apart & kHigh) break;
        at += 8;
    }
    while (at < text.size() && !byte_apart<Own...>(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

// Appends a number in decimal.
void append_number(std::string& out, long long n);

// How many characters a number has in decimal, its minus included.
std::size_t decimal_size(long long n);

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

// "MM-DD-YYYY" as "DD.MM.YYYY" in room, other text unchanged: a view of
// room or of date, as long as date.
std::string_view german_date(std::string_view date, char (&room)[10]);

// Seconds as "m:ss", written into room.
std::string_view minutes_text(long seconds, char (&room)[32]);

// "Einmaleins", "Diktat Klasse2", ...; "Pause" for a pause outside them.
// put gets the name's pieces one after the other.
template <typename Put>
void put_activity_name(const Activity& a, Put&& put) {
    if (!a.pause_only) {
        put(a.location);
        return;
    }
    put(std::string_view("Pause"));
    if (a.location.empty()) return;
    put(std::string_view(" ("));
    put(a.location);
    put(std::string_view(")"));
}
std::size_t activity_name_size(const Activity& a);
std::string activity_name(const Activity& a);

// Said of a pupil whose log is left behind after the pupil was taken off
// the pupil list.
extern const std::string kNotListed;

// An activity with a percent in a subject: a bar of the page's charts and
// a part of the means in the workbook's overview.
bool has_subject_result(const Activity& a);

// "76 von 81" or "" (plain ASCII: no form converts it).
void append_right_of_total(std::string& out, const Activity& a);
std::size_t right_of_total_size(const Activity& a);
std::string right_of_total(const Activity& a);

// A number or "" for -1.
std::string count_text(int n);

// The pauses as "2 Pausen, 6:10" or "", written into room.
std::string_view pauses_text(const Activity& a, char (&room)[64]);
std::string pauses_text(const Activity& a);

// The notes joined with "; " in the order they were logged; with_stop: the
// stop among them and the pauses after them. put gets the pieces, the
// "; " between them too, one after the other.
template <typename Put>
void put_notes(const Activity& a, bool with_stop, Put&& put) {
    bool first = true;
    const auto add = [&](std::string_view part) {
        if (part.empty()) return;
        if (!first) put(std::string_view("; "));
        first = false;
        put(part);
    };
    // In the order they were logged; the pauses, spread over the activity,
    // after them.
    for (std::size_t k = 0; k <= a.notes.size(); ++k) {
        if (with_stop && k == std::min(a.stop_at, a.notes.size())) add(a.stop);
        if (k < a.notes.size()) add(a.notes[k]);
    }
    if (with_stop && a.pauses != 0) {
        char room[64];
        add(pauses_text(a, room));
    }
}
std::string notes_text(const Activity& a, bool with_stop);

// The notes with the stop and the pauses: what the table and the page show.
std::string remarks_text(const Activity& a);
