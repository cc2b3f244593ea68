// The four addition and subtraction drills of the "Rechnen" menu, one loop
// driven by the data of each variant.
#pragma once

#include <string>

// One task of a drill: the first and the second number.
struct DrillTask {
    int a;
    int b;
};

struct DrillVariant {
    std::string menu_item;      // the item of the "Rechnen" menu
    std::string location;       // the name in the pupil's log
    DrillTask (*draw_task)();   // a fresh task by the variant's own rules
    std::string operator_text;  // " + " or " - ", between the numbers
    int (*result)(int a, int b);
    void (*explain)(int a, int b);  // shown after a wrong answer
    int count_col;              // the count line on row 5
    bool counts_from_start;     // the count line is there before the first answer
};

extern const DrillVariant PlusTo20, MinusTo20, PlusTo75, MinusTo75;

// Asks tasks of the variant until the pupil ends the drill with ESC and J,
// then grades and logs the result.
void run_plus_minus_drill(const DrillVariant& variant);
