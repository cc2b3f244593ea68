#include "arithmetic/explanations.h"
#include "arithmetic/plus_minus_drill.h"
#include "arithmetic/random_draw.h"

namespace {

// The tasks are drawn so that the explanation always has something to
// show: up to 20 every task crosses the ten, up to 75 the second number
// always has tens and ones.

DrillTask draw_plus_20() {
    const int a = random_draw(2, 8);
    int b;
    do b = random_draw(2, 8);
    while (a + b < 11);
    return {a, b};
}

DrillTask draw_minus_20() {
    const int a = random_draw(11, 7);
    int b;
    do b = random_draw(2, 8);
    while (a - b > 9);
    return {a, b};
}

DrillTask draw_plus_75() {
    // A round b draws both numbers anew: b's range depends on a.
    int a, b;
    do {
        a = random_draw(12, 45);
        b = random_draw(11, 64 - a);
    } while (b % 10 == 0);
    return {a, b};
}

DrillTask draw_minus_75() {
    const int a = random_draw(30, 45);
    int b;
    do b = random_draw(12, a);
    while (b > a - 11 || b % 10 == 0);
    return {a, b};
}

int sum(int a, int b) { return a + b; }
int difference(int a, int b) { return a - b; }

}  // namespace

const DrillVariant PlusTo20{"Plus  bis 20", "Plus 1-stellig", draw_plus_20, " + ", sum, explain_plus_20, 30, false};
const DrillVariant MinusTo20{"Minus bis 20", "Minus 1-stellig", draw_minus_20, " - ", difference, explain_minus_20, 30, false};
const DrillVariant PlusTo75{"Plus  bis 75", "Plus 2-stellig", draw_plus_75, " + ", sum, explain_plus_75, 34, true};
const DrillVariant MinusTo75{"Minus bis 75", "Minus 2-stellig", draw_minus_75, " - ", difference, explain_minus_75, 34, true};
