// Reading a list file whatever it holds: the loader, the list filler and
// reading every field one after the other, for files of 1 KB to 10 MB made
// of nothing but "|" (empty names), of long lines, and of ordinary entries.
// The time per byte stays the same from the smallest file to the largest:
// the work grows with the file, not faster.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "support/scenario.h"

#include "bench.h"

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

Timing measure(test::Scenario& scenario, const std::string& content) {
    scenario.write("LISTE.DAT", content);
    LoadPath = scenario.program_folder() + "\\LISTE.DAT";
    LoadName = "Liste";
    Timing t;
    auto start = Clock::now();
    load_text_file();
    t.load_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    const std::string loaded = LoadedText;
    start = Clock::now();
    std::size_t total = 0;
    for (int n = 1; n <= LoadedFieldCount; ++n) total += get_field(n).size();
    t.fields_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    LoadedText = loaded;
    start = Clock::now();
    fill_list_from_pairs();
    t.fill_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    while (t.entries < kListSlots - 1 && !ListNames[static_cast<std::size_t>(t.entries + 1)].empty()) ++t.entries;
    if (total == static_cast<std::size_t>(-1)) std::printf("?");  // keeps the field pass from being left out
    return t;
}

}  // namespace

TIMBO_BENCHMARK(list_reading, "loading, filling and reading fields of list files from 1 KB to 10 MB") {
    const struct {
        const char* name;
        std::string (*make)(std::size_t);
    } kinds[] = {{"only \"|\"", bars}, {"long lines", long_lines}, {"entries", entries}};
    int failed = 0;
    {
        // The first run pays for setting up the screen and the folders.
        test::Scenario scenario;
        platform::allow_root(scenario.program_folder());
        measure(scenario, entries(1000));
    }
    std::printf("%-10s %10s %10s %10s %12s %8s %14s\n", "content", "bytes", "load ms", "fill ms", "fields ms", "entries",
                "ns per byte");
    for (const auto& kind : kinds) {
        for (std::size_t bytes = 1000; bytes <= 10'000'000; bytes *= 10) {
            test::Scenario scenario;
            platform::allow_root(scenario.program_folder());
            const Timing t = measure(scenario, kind.make(bytes));
            const double ns_per_byte = 1e6 * (t.load_ms + t.fill_ms + t.fields_ms) / static_cast<double>(bytes);
            std::printf("%-10s %10zu %10.2f %10.2f %12.2f %8d %14.1f\n", kind.name, bytes, t.load_ms, t.fill_ms, t.fields_ms,
                        t.entries, ns_per_byte);
            if (t.entries > kMaxListEntries) {
                std::fprintf(stderr, "more than %d entries\n", kMaxListEntries);
                failed = 1;
            }
        }
    }
    return failed;
}
