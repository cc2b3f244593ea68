// The class report over a class of 30 pupils with a school year of logs
// each (school_year.h). Measured: reading the whole data folder and writing
// the table, the CSV, the HTML page and the workbook, each from the start;
// the report should take well under a second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/log_writer.h"
#include "state/pupil_paths.h"
#include "report/class_logs.h"
#include "report/report_forms.h"
#include "screen/text.h"
#include "state/location.h"
#include "support/scenario.h"

#include "bench.h"
#include "school_year.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPupils = 30;
constexpr int kSchoolDays = 190;
constexpr int kRuns = 5;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

TIMBO_BENCHMARK(report, "the class report over 30 pupils with a school year of logs each") {
    test::Scenario scenario;
    const auto setup = Clock::now();
    bench::SchoolYear year;
    year.pupils = kPupils;
    year.days = kSchoolDays;
    const std::uintmax_t bytes = bench::write_school_year(scenario, year);
    std::printf("logs written by the log writer in %.1f s: %d pupils, %.1f MB\n", seconds_since(setup), kPupils, bytes / 1e6);

    constexpr int kForms = 4;
    std::vector<double> times[kForms + 1];
    std::size_t activities = 0, sizes[kForms] = {0, 0, 0, 0};
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        const ClassReport report = read_class_report(scenario.data_folder(), "");
        times[0].push_back(seconds_since(start));
        activities = 0;
        for (const auto& project : report.projects)
            for (const auto& pupil : project.pupils) activities += pupil.activities.size();
        if (!report.problems.empty() || activities != static_cast<std::size_t>(kPupils * kSchoolDays * year.activities_per_day)) {
            std::fprintf(stderr, "the report read %zu activities and %zu problems\n", activities, report.problems.size());
            return 1;
        }
        void (*forms[3])(std::ostream&, const ClassReport&) = {write_table, write_csv, write_html};
        for (int f = 0; f < 3; ++f) {
            std::ostringstream out;
            start = Clock::now();
            forms[f](out, report);
            times[f + 1].push_back(seconds_since(start));
            sizes[f] = out.str().size();
        }
        // The workbook goes to a file, as timbo-report writes it.
        const std::string book = scenario.data_folder() + "/klasse.xlsx";
        start = Clock::now();
#ifdef TIMBO_HAVE_XLSX
        std::string error;
        if (!write_xlsx(book, report, error)) {
            std::fprintf(stderr, "the workbook was not written: %s\n", error.c_str());
            return 1;
        }
        times[4].push_back(seconds_since(start));
        sizes[3] = std::filesystem::file_size(book);
#endif
    }
    const char* names[kForms + 1] = {"reading the logs", "terminal table", "CSV", "HTML page", "XLSX workbook"};
    for (int k = 0; k <= kForms; ++k) {
        if (times[k].empty()) {
            std::printf("%-17s not built (libxlsxwriter missing)\n", names[k]);
            continue;
        }
        std::sort(times[k].begin(), times[k].end());
        std::printf("%-17s median %7.1f ms, slowest %7.1f ms%s\n", names[k], 1000 * times[k][kRuns / 2], 1000 * times[k].back(),
                    k == 0 ? "" : (" (" + std::to_string(sizes[k - 1] / 1000) + " KB)").c_str());
    }
    double slowest = 0;
    for (int k = 1; k <= kForms; ++k)
        if (!times[k].empty()) slowest = std::max(slowest, times[k].back());
    std::printf("%zu activities; reading and the slowest form together at most %.0f ms per report (reference: well under 1000 ms)\n",
                activities, 1000 * (times[0].back() + slowest));
    return 0;
}
