// The benchmarks of build/timbo_bench. Each source file registers its own
// with TIMBO_BENCHMARK; the one main() runs all of them, or those named on
// the command line (build/timbo_bench list_reading), and lists them with
// --list. A benchmark prints its figures and returns 0, or 1 when a run
// went wrong.
#pragma once

namespace bench {

using Run = int (*)();

struct Registration {
    Registration(const char* name, const char* what, Run run);
};

}  // namespace bench

#define TIMBO_BENCHMARK(name, what)                                   \
    int bench_##name();                                               \
    static const bench::Registration bench_registration_##name(#name, what, bench_##name); \
    int bench_##name()
