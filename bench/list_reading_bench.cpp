// Reading a list file whatever it holds: the loader, reading every field
// one after the other and the list filler, for files of 1 KB to 100 MB made
// of nothing but "|" (empty names), of long lines, and of ordinary entries.
// The time per byte stays the same from the smallest file to the largest:
// the work grows with the file, not faster. Each file is read in a child
// process of its own, whose peak memory beyond what it held before is
// shown beside the file's size: the loaded text itself is once the file.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/files.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "support/scenario.h"

#include "bench.h"
#include "peak_memory.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string bars(std::size_t bytes) { return std::string(bytes, '|'); }

// Lines of 4000 characters, each a name and a description.
std::string long_lines(std::size_t bytes) {
    std::string line = std::string(2000, 'n') + " | " + std::string(1991, 'd') + " |\r\n";
    std::string text;
    while (text.size() < bytes) text += line;
    text.resize(bytes);
    return text;
}

// The entries as the service mode writes them.
std::string entries(std::size_t bytes) {
    std::string text;
    for (int n = 0; text.size() < bytes; ++n) {
        char line[80];
        std::snprintf(line, sizeof line, "P%07d | %-55s | \r\n", n, "Beschreibung");
        text += line;
    }
    text.resize(bytes);
    return text;
}

struct Timing {
    double load_ms = 0, fill_ms = 0, fields_ms = 0;
    int entries = 0;
};

// The file LISTE.DAT of the scenario's program folder.
Timing measure(const test::Scenario& scenario) {
    LoadPath = scenario.program_folder() + "\\LISTE.DAT";
    LoadName = "Liste";
    Timing t;
    auto start = Clock::now();
    load_text_file();
    t.load_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    // The field pass leaves the text as it is; the filler then takes it.
    start = Clock::now();
    std::size_t total = 0;
    for (int n = 1; n <= LoadedFieldCount; ++n) total += get_field(n).size();
    t.fields_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    start = Clock::now();
    fill_list_from_pairs();
    t.fill_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    while (t.entries < kListSlots - 1 && !ListNames[static_cast<std::size_t>(t.entries + 1)].empty()) ++t.entries;
    if (total == static_cast<std::size_t>(-1)) std::printf("?");  // keeps the field pass from being left out
    return t;
}

// One file read in a child of its own: the timing and the peak memory.
struct Run {
    bool ok = false;
    Timing t;
    std::size_t peak_bytes = 0;
};

Run measure_in_child(std::string (*make)(std::size_t), std::size_t bytes) {
    // Made before the child starts, so that no memory it freed is taken
    // again by the loader unseen.
    const std::string content = make(bytes);
    std::optional<test::Scenario> scenario;
    const bench::ChildRun child = bench::run_in_child(
        [&] {
            scenario.emplace();
            platform::allow_root(scenario->program_folder());
            scenario->write("LISTE.DAT", content);
        },
        [&] {
            const Timing t = measure(*scenario);
            scenario.reset();
            char figures[120];
            std::snprintf(figures, sizeof figures, "%.17g %.17g %.17g %d", t.load_ms, t.fill_ms, t.fields_ms, t.entries);
            return std::string(figures);
        });
    Run run;
    if (!child.ok) return run;
    run.ok = std::sscanf(child.result.c_str(), "%lf %lf %lf %d", &run.t.load_ms, &run.t.fill_ms, &run.t.fields_ms,
                         &run.t.entries) == 4;
    run.peak_bytes = child.peak_bytes;
    return run;
}

}  // namespace

TIMBO_BENCHMARK(list_reading, "loading, reading the fields and filling list files from 1 KB to 100 MB, time and peak memory") {
    const struct {
        const char* name;
        std::string (*make)(std::size_t);
    } kinds[] = {{"only \"|\"", bars}, {"long lines", long_lines}, {"entries", entries}};
    int failed = 0;
    std::printf("%-10s %10s %10s %10s %12s %8s %12s %9s %8s\n", "content", "bytes", "load ms", "fill ms", "fields ms",
                "entries", "ns per byte", "peak MB", "x file");
    for (const auto& kind : kinds) {
        for (std::size_t bytes = 1000; bytes <= 100'000'000; bytes *= 10) {
            const Run run = measure_in_child(kind.make, bytes);
            if (!run.ok) {
                std::fprintf(stderr, "%s, %zu bytes: the run did not report\n", kind.name, bytes);
                failed = 1;
                continue;
            }
            const Timing& t = run.t;
            const double ns_per_byte = 1e6 * (t.load_ms + t.fill_ms + t.fields_ms) / static_cast<double>(bytes);
            std::printf("%-10s %10zu %10.2f %10.2f %12.2f %8d %12.1f %9.1f %8.2f\n", kind.name, bytes, t.load_ms, t.fill_ms,
                        t.fields_ms, t.entries, ns_per_byte, static_cast<double>(run.peak_bytes) / 1e6,
                        static_cast<double>(run.peak_bytes) / static_cast<double>(bytes));
            if (t.entries > kMaxListEntries) {
                std::fprintf(stderr, "more than %d entries\n", kMaxListEntries);
                failed = 1;
            }
        }
    }
    return failed;
}
