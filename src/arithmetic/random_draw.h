// The drills' random tasks: seeded from the time of day when a drill
// starts, each draw lower + floor(n * r) with r uniform in [0, 1).
#pragma once

// Seeds the generator from the time of day (seconds since midnight).
void seed_random_from_clock();
void seed_random(unsigned int seed);

// lower + floor(n * r), r uniform in [0, 1); n at least 1.
int random_draw(int lower, int n);
