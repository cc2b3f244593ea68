#include "report/report_cells.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"
#include "screen/text.h"

void append_utf8(std::string& out, std::string_view cp437_text) {
    // The printable ASCII characters stand for themselves; the others
    // (umlauts, and the control bytes, which are drawn as glyphs) are
    // converted one by one.
    std::size_t from = 0;
    for (std::size_t k = 0; k < cp437_text.size(); ++k) {
        // Eight bytes at a time while none of them needs converting: none
        // with the high bit, none below a blank, none DEL.
        constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
        while (k + 8 <= cp437_text.size()) {
            std::uint64_t x;
            std::memcpy(&x, cp437_text.data() + k, 8);
            const std::uint64_t below_blank = (x - 0x20 * kOnes) & ~x;
            const std::uint64_t del = ((x ^ 0x7F * kOnes) - kOnes) & ~(x ^ 0x7F * kOnes);
            if ((x | below_blank | del) & kHigh) break;
            k += 8;
        }
        if (k >= cp437_text.size()) break;
        const auto c = static_cast<unsigned char>(cp437_text[k]);
        if (c >= 0x20 && c < 0x7F) continue;
        out.append(cp437_text, from, k - from);
        cp437::append_utf8(out, c);
        from = k + 1;
    }
    out.append(cp437_text, from);
}

void append_number(std::string& out, long long n) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

const std::string kNotListed = "nicht mehr in der Schülerliste"_cp;

std::string activity_name(const Activity& a) {
    if (a.pause_only) return a.location.empty() ? "Pause" : "Pause (" + std::string(a.location) + ")";
    return std::string(a.location);
}

bool has_subject_result(const Activity& a) { return a.percent >= 0 && !a.subject.empty(); }

std::string right_of_total(const Activity& a) {
    if (a.right < 0 && a.total < 0) return "";
    return std::to_string(a.right) + " von " + std::to_string(a.total);
}

std::string count_text(int n) { return n < 0 ? "" : std::to_string(n); }

std::string pauses_text(const Activity& a) {
    if (a.pauses == 0) return "";
    return counted(a.pauses, "Pause", "Pausen") + ", " + minutes_text(a.pause_seconds);
}

std::string notes_text(const Activity& a, bool with_stop) {
    std::string text;
    auto add = [&text](std::string_view part) {
        if (part.empty()) return;
        if (!text.empty()) text += "; ";
        text += part;
    };
    // In the order they were logged; the pauses, spread over the activity,
    // after them.
    for (std::size_t k = 0; k <= a.notes.size(); ++k) {
        if (with_stop && k == std::min(a.stop_at, a.notes.size())) add(a.stop);
        if (k < a.notes.size()) add(a.notes[k]);
    }
    if (with_stop) add(pauses_text(a));
    return text;
}

std::string remarks_text(const Activity& a) { return notes_text(a, true); }
