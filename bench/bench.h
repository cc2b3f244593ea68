// The benchmarks of build/timbo_bench. Each source file registers its own
// with TIMBO_BENCHMARK; the one main() runs all of them, or those named on
// the command line (build/timbo_bench list_reading), and lists them with
// --list. A benchmark prints its figures and returns 0, or 1 when a run
// went wrong. Words that name no benchmark are its arguments
// (build/timbo_bench report-scale 16).
#pragma once

#include <string>
#include <vector>

namespace bench {

using Run = int (*)();

// The command line's words that name no benchmark, in their order.
const std::vector<std::string>& arguments();

struct Registration {
    Registration(const char* name, const char* what, Run run);
};

}  // namespace bench

#define TIMBO_BENCHMARK(name, what)                                   \
    int bench_##name();                                               \
    static const bench::Registration bench_registration_##name(#name, what, bench_##name); \
    int bench_##name()
