#include "report/report_cells.h"

#include <algorithm>

#include "platform/cp437.h"
#include "screen/text.h"

const std::string kNotListed = "nicht mehr in der Schülerliste"_cp;

std::string activity_name(const Activity& a) {
    if (a.pause_only) return a.location.empty() ? "Pause" : "Pause (" + a.location + ")";
    return a.location;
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
    auto add = [&text](const std::string& part) {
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
