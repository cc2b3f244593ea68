// The texts of one activity as the three forms of the report show them
// (CP437, converted by each form for its output). A school year holds
// thousands of activities per pupil: the forms write the cells straight
// into their part, piece by piece, and the functions that return a cell as
// a string of its own are for the workbook and for checks.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "report/log_activities.h"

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

// The UTF-8 bytes of each CP437 byte's glyph (three at the most).
struct Glyph {
    char bytes[3];
    unsigned char size;
};
extern const std::array<Glyph, 256> kGlyphs;

// Writes at the end of a string through a pointer, with room made ahead
// in steps: the forms write a pupil's part in hundreds of thousands of
// small pieces, and std::string's append is a call and a check for each.
// The string holds just what was written once the writer is gone; while
// it writes, the string is the writer's alone (it holds room not yet
// written to).
class PartWriter {
public:
    explicit PartWriter(std::string& text) : text_(text), at_(text.data() + text.size()), end_(at_) {}
    ~PartWriter() { text_.resize(size()); }
    PartWriter(const PartWriter&) = delete;
    PartWriter& operator=(const PartWriter&) = delete;

    // Bytes as they stand (UTF-8, or ASCII).
    void put(std::string_view bytes) {
        if (bytes.empty()) return;  // (its data may be no pointer at all)
        std::memcpy(ahead(bytes.size()), bytes.data(), bytes.size());
        at_ += bytes.size();
    }
    void put(char c) {
        *ahead(1) = c;
        ++at_;
    }
    void number(long long n) {
        char* const p = ahead(24);
        at_ = std::to_chars(p, p + 24, n).ptr;
    }
    void blanks(std::size_t count) {
        std::memset(ahead(count), ' ', count);
        at_ += count;
    }

    // A CP437 text as UTF-8.
    void put_cp437(std::string_view cp437_text) {
        convert<3>(cp437_text, [](char* p, char) { return p; });
    }

    // A CP437 text as UTF-8, each of the form's own bytes written by
    // write_own(place, byte), which returns the place after what it wrote
    // (kMost bytes at the most, for one byte), or nullptr to give up: then
    // nothing of the text is written, and convert returns false.
    template <std::size_t kMost, char... Own, typename WriteOwn>
    bool convert(std::string_view cp437_text, WriteOwn write_own) {
        if (cp437_text.empty()) return true;  // (its data may be no pointer at all)
        char* p = ahead(kMost * cp437_text.size());
        std::size_t from = 0;
        for (std::size_t k = next_apart<Own...>(cp437_text, 0); k < cp437_text.size(); k = next_apart<Own...>(cp437_text, from)) {
            std::memcpy(p, cp437_text.data() + from, k - from);
            p += k - from;
            const auto c = static_cast<unsigned char>(cp437_text[k]);
            if (((c == static_cast<unsigned char>(Own)) || ...)) {
                if (!(p = write_own(p, cp437_text[k]))) return false;
            } else {
                std::memcpy(p, kGlyphs[c].bytes, 3);
                p += kGlyphs[c].size;
            }
            from = k + 1;
        }
        std::memcpy(p, cp437_text.data() + from, cp437_text.size() - from);
        at_ = p + (cp437_text.size() - from);
        return true;
    }

    // How many bytes the string holds so far.
    std::size_t size() const { return static_cast<std::size_t>(at_ - text_.data()); }
    // The blanks at the end cut, down to the size from at the most.
    void cut_blanks(std::size_t from) {
        while (size() > from && at_[-1] == ' ') --at_;
    }

private:
    std::string& text_;
    char* at_;   // where the next byte goes
    char* end_;  // the end of the room made

    // Room for count bytes at at_.
    char* ahead(std::size_t count) {
        if (static_cast<std::size_t>(end_ - at_) < count) make_room(count);
        return at_;
    }
    void make_room(std::size_t count);
};

// Appends a CP437 text as UTF-8.
void append_utf8(std::string& out, std::string_view cp437_text);

// How many characters a number has in decimal, its minus included.
std::size_t decimal_size(long long n);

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
void put_right_of_total(PartWriter& out, const Activity& a);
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
