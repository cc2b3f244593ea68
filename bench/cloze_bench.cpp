// Processor time of the cloze text preparation on the headless backend:
// a text at the limits of the format (99 lines, 99 gaps) prepared from
// memory, and files of growing size read by the loader and prepared. A
// large file within the format holds its 99 text lines and then many
// definition lines, which the preparation reads all; the time per
// megabyte stays the same as the file grows when the cost is linear.
// Last a hostile file of 1 to 100 MB that is one text line full of gaps,
// each size in a child process of its own: the time per megabyte and the
// peak memory beside the file's size.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "bench.h"
#include "peak_memory.h"
#include "support/cloze_scenario.h"

namespace {

constexpr int kRuns = 20;

// 99 text lines, one gap on each; the definitions follow, then (for a
// larger file) further definition lines until the file has about `bytes`.
std::string cloze_file(std::size_t bytes) {
    std::string text = "#Messung\r\n";
    for (int line = 1; line <= 98; ++line) text += "Zeile " + std::to_string(line) + " mit der Lücke @01 und etwas Text.\r\n";
    text += "Die letzte Zeile hat auch eine ~01";  // no final line break: 99 text lines
    text += "\r\n@01|Katze|@Hund|Maus|Pferd|\r\n~01|Hund|Hunde|";
    const std::string definition = "\r\n@02|Elefant|@Giraffe|Nashorn|Zebra|Affe|";
    while (text.size() < bytes) text += definition;
    return text;  // no final line break, which would be a 100th text line
}

struct Timing {
    double per_run = 0;  // seconds of processor time
    bool ok = false;
};

Timing time_runs(const std::string& file, bool through_loader) {
    Timing timing;
    std::vector<double> seconds;
    for (int i = 0; i < kRuns; ++i) {
        test::ClozeScenario cloze;
        cloze.put("MESSUNG.LUE", file);
        LoadName = "MESSUNG.LUE";
        LoadPath = ProjectFolder + "Klasse2\\MESSUNG.LUE";
        if (!through_loader) {
            // The text as the loader delivers it, once, outside the timing.
            if (cloze.scenario.run([] { load_text_file(); }) != test::Ending::Finished) return timing;
        }
        const std::clock_t start = std::clock();
        const test::Ending ending = cloze.scenario.run([through_loader] {
            if (through_loader) load_text_file();
            prepare_cloze_text();
        });
        const std::clock_t end = std::clock();
        if (ending != test::Ending::Finished || !FormatFault.text.empty() || TextLineCount != 99 || NextGapNumber != 100)
            return timing;
        seconds.push_back(static_cast<double>(end - start) / CLOCKS_PER_SEC);
    }
    std::sort(seconds.begin(), seconds.end());
    timing.per_run = seconds[seconds.size() / 2];  // the median
    timing.ok = true;
    return timing;
}

// One line of nothing but gaps, about `bytes` long, and their definition.
std::string line_of_gaps(std::size_t bytes) {
    const std::string definition = "\r\n@01|Katze|@Hund|";
    std::string text;
    text.reserve(bytes + 4);
    while (text.size() + definition.size() < bytes) text += "@01 ";
    return text + definition;
}

struct HostileRun {
    bool ok = false;
    double seconds = 0;  // processor time of loading and preparing
    std::size_t peak_bytes = 0;
};

// The preparation refuses the line (too many gaps or too wide); what
// counts is what reading it costs.
HostileRun time_hostile_line(std::size_t bytes) {
    const std::string content = line_of_gaps(bytes);  // before the child, as in list_reading
    std::optional<test::ClozeScenario> cloze;
    const bench::ChildRun child = bench::run_in_child(
        [&] {
            cloze.emplace();
            cloze->put("MESSUNG.LUE", content);
            LoadName = "MESSUNG.LUE";
            LoadPath = ProjectFolder + "Klasse2\\MESSUNG.LUE";
        },
        [&] {
            const std::clock_t start = std::clock();
            const test::Ending ending = cloze->scenario.run([] {
                load_text_file();
                prepare_cloze_text();
            });
            const std::clock_t end = std::clock();
            const bool refused = ending == test::Ending::Finished && !FormatFault.text.empty();
            cloze.reset();
            return refused ? std::to_string(static_cast<double>(end - start) / CLOCKS_PER_SEC) : std::string();
        });
    HostileRun run;
    run.ok = child.ok && !child.result.empty();
    if (run.ok) run.seconds = std::stod(child.result);
    run.peak_bytes = child.peak_bytes;
    return run;
}

}  // namespace

TIMBO_BENCHMARK(lueckentext,
                "cloze preparation: 99 lines and gaps, loading plus preparing up to 1 MB, and a line full of gaps of 1 to "
                "100 MB with peak memory") {
    const Timing limits = time_runs(cloze_file(0), false);
    if (!limits.ok) {
        std::fprintf(stderr, "the text of 99 lines and 99 gaps was not prepared\n");
        return 1;
    }
    std::printf("cloze text of 99 lines and 99 gaps: preparation %.3f ms (median of %d runs)\n", 1000 * limits.per_run,
                kRuns);
    for (const std::size_t bytes : {std::size_t{250'000}, std::size_t{500'000}, std::size_t{1'000'000}}) {
        const std::string file = cloze_file(bytes);
        const Timing timing = time_runs(file, true);
        if (!timing.ok) {
            std::fprintf(stderr, "the file of %zu bytes was not prepared\n", file.size());
            return 1;
        }
        std::printf("cloze file of %7zu bytes: loader and preparation %.2f ms, %.2f ms per MB\n", file.size(),
                    1000 * timing.per_run, 1000 * timing.per_run / (static_cast<double>(file.size()) / 1e6));
    }
    for (const std::size_t bytes : {std::size_t{1'000'000}, std::size_t{10'000'000}, std::size_t{100'000'000}}) {
        const HostileRun run = time_hostile_line(bytes);
        if (!run.ok) {
            std::fprintf(stderr, "the line of gaps of %zu bytes was not refused as it should be\n", bytes);
            return 1;
        }
        const double megabytes = static_cast<double>(bytes) / 1e6;
        std::printf("line full of gaps, %9zu bytes: loader and preparation %.3f s, %.2f ms per MB, peak %.1f MB = %.2f x the file\n",
                    bytes, run.seconds, 1000 * run.seconds / megabytes, static_cast<double>(run.peak_bytes) / 1e6,
                    static_cast<double>(run.peak_bytes) / static_cast<double>(bytes));
    }
    return 0;
}
