#include "report/report_cells.h"

#include "screen/text.h"

std::string activity_name(const Activity& a) {
    if (a.pause_only) return a.location.empty() ? "Pause" : "Pause (" + a.location + ")";
    return a.location;
}

std::string right_of_total(const Activity& a) {
    if (a.right < 0 && a.total < 0) return "";
    return std::to_string(a.right) + " von " + std::to_string(a.total);
}

std::string count_text(int n) { return n < 0 ? "" : std::to_string(n); }

std::string pauses_text(const Activity& a) {
    if (a.pauses == 0) return "";
    return counted(a.pauses, "Pause", "Pausen") + ", " + minutes_text(a.pause_seconds);
}

std::string remarks_text(const Activity& a) {
    std::string text = a.stop;
    auto add = [&text](const std::string& part) {
        if (part.empty()) return;
        if (!text.empty()) text += "; ";
        text += part;
    };
    add(pauses_text(a));
    for (const std::string& note : a.notes) add(note);
    return text;
}
