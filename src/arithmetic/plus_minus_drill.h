// The four addition and subtraction drills of the "Rechnen" menu, one loop
// driven by the data of each variant.
#pragma once

#include <string>

struct DrillVariant {
    std::string menu_item;  // the item of the "Rechnen" menu
    std::string location;   // the name in the pupil's log
};

extern const DrillVariant PlusTo20, MinusTo20, PlusTo75, MinusTo75;

void run_plus_minus_drill(const DrillVariant& variant);
