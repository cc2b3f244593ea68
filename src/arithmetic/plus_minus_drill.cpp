#include "arithmetic/plus_minus_drill.h"

const DrillVariant PlusTo20{"Plus  bis 20", "Plus 1-stellig"};
const DrillVariant MinusTo20{"Minus bis 20", "Minus 1-stellig"};
const DrillVariant PlusTo75{"Plus  bis 75", "Plus 2-stellig"};
const DrillVariant MinusTo75{"Minus bis 75", "Minus 2-stellig"};

// The drills themselves come with the arithmetic module; until then the
// menu items return at once to idle.
void run_plus_minus_drill(const DrillVariant&) {}
