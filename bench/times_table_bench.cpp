// Processor time of one complete multiplication-table drill: 81 tasks, all
// answered right at once, on the headless backend with a pupil logged in.
// The waits of the drill pass on the virtual clock, so what is measured is
// the program's own work: drawing, key reading, the log.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench.h"
#include "arithmetic/times_table_drill.h"
#include "arithmetic/times_table_tasks.h"
#include "platform/files.h"
#include "state/pupil_paths.h"
#include "support/drill_pupil.h"
#include "support/scenario.h"

#include "bench.h"

namespace {

constexpr int kRuns = 20;

// Seconds of processor time for one run; negative when the run did not
// come to its end.
double one_run() {
    test::Scenario scenario;
    test::DrillPupil pupil;
    reset_times_table_drill();
    platform::install_backend(&pupil);
    scenario.logged_in_as("ANNA");

    const std::clock_t start = std::clock();
    const test::Ending ending = scenario.run(run_times_table_drill);
    const std::clock_t end = std::clock();
    if (ending != test::Ending::Finished || pupil.prompts(test::Prompt::Answer) != kTimesTableTasks) return -1;
    return static_cast<double>(end - start) / CLOCKS_PER_SEC;
}

}  // namespace

TIMBO_BENCHMARK(einmaleins, "one multiplication-table drill, processor time") {
    std::vector<double> seconds;
    for (int i = 0; i < kRuns; ++i) {
        const double s = one_run();
        if (s < 0) {
            std::fprintf(stderr, "run %d did not finish the drill\n", i + 1);
            return 1;
        }
        seconds.push_back(s);
    }
    double sum = 0;
    for (double s : seconds) sum += s;
    const auto [low, high] = std::minmax_element(seconds.begin(), seconds.end());
    std::printf("times table drill, 81 tasks, %d runs: processor time per run %.2f ms (min %.2f, max %.2f)\n", kRuns,
                1000.0 * sum / kRuns, 1000.0 * *low, 1000.0 * *high);
    return 0;
}
