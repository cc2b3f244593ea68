#include "arithmetic/random_draw.h"

#include <cmath>
#include <random>

#include "platform/platform.h"

namespace {
std::mt19937& generator() {
    static std::mt19937 engine;
    return engine;
}
}  // namespace

void seed_random(unsigned int seed) { generator().seed(seed); }

void seed_random_from_clock() {
    // Milliseconds of the day: two drills started in the same second still
    // get different tasks.
    seed_random(static_cast<unsigned int>(std::llround(platform::seconds_since_midnight() * 1000.0)));
}

int random_draw(int lower, int n) {
    // Whole numbers 0..n-1 with equal chance are floor(n * r); drawn as
    // whole numbers, a real r that rounds up to 1.0 can never step outside.
    std::uniform_int_distribution<int> whole(0, n - 1);
    return lower + whole(generator());
}
