#include "pupils/grading.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "input/keys.h"
#include "platform/cp437.h"
#include "pupils/log_writer.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "state/pupil_paths.h"

namespace {

// Fewer items than this are too few to be graded: their result is logged
// without a grade, so that the teacher sees short runs too.
constexpr int kGradedItems = 10;

struct Grade {
    int lowest_percent;  // the bound belongs to this, the better grade
    std::string name;
    std::string comment;
};

// Tested from the top: the first row whose bound the percent reaches.
const std::array<Grade, 6>& grade_table() {
    static const std::array<Grade, 6> table = {{
        {92, "Sehr gut", "Spitzenklasse - Besser geht es nicht!"},
        {81, "gut", "Super - Tolle Leistung!"},
        {67, "befriedigend", "Prima - Weiter so!"},
        {50, "ausreichend", "Wenn wir noch etwas üben, wird es bestimmt besser. "_cp},
        {19, "mangelhaft", "Na ja - Da warst du wohl etwas unkonzentriert."},
        {0, "ungenügend"_cp, "Du musst aber noch üben! Oder hattest du keine Lust?"_cp},
    }};
    return table;
}

const Grade& grade_for(int percent) {
    for (const Grade& grade : grade_table())
        if (percent >= grade.lowest_percent) return grade;
    return grade_table().back();
}

// The labels name the items in the plural; of a total of one the window
// speaks in the singular ("1 von 1 Aufgabe richtig gerechnet").
std::string label_for(int total, const std::string& label) {
    if (total != 1) return label;
    static const std::pair<std::string, std::string> kSingular[] = {{"Aufgaben", "Aufgabe"}, {"Satzteilen", "Satzteil"}};
    for (const auto& [many, one] : kSingular) {
        const std::size_t at = label.find(many);
        if (at != std::string::npos) return label.substr(0, at) + one + label.substr(at + many.size());
    }
    return label;
}

}  // namespace

namespace {

// A run stopped before its first item, or a text without parts: no grade
// and no record, and no pretence that something was right.
void show_nothing_finished() {
    open_window(0, 3, 0, 65);
    window_print_centered(1, PupilName + " , du hast noch nichts fertig gemacht.");
    window_print_centered(2, " ");
    wait_any_key();
    close_window();
    show_hint_line(" ");
}

}  // namespace

void grade_result(int& total, int errors, const std::string& label) {
    if (total < 1) {
        total = 0;
        show_nothing_finished();
        return;
    }
    // The multiplication drill counts wrong first answers, which can
    // outnumber its tasks; no pupil is told of fewer than none right.
    const int right = std::max(0, total - errors);
    const int percent = 100 * right / total;
    const Grade& grade = grade_for(percent);
    const bool graded = total >= kGradedItems;

    open_window(0, 3, 0, 65);
    window_print_centered(1, PupilName + " , du hast" + number_text(right) + " von" + number_text(total) + " " + label_for(total, label) + ".");
    window_print_centered(2, graded ? grade.comment : " ");
    wait_any_key();
    close_window();
    show_hint_line(" ");

    const std::string result = number_text(right) + " von" + number_text(total) + " richtig : " + number_text(percent) + "%";
    write_log_line(graded ? result + " -> " + grade.name : result);
}
