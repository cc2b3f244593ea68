// The class report over a class of 30 pupils with a school year of logs
// each (about 190 school days of three exercises, a login line a day and
// a pause now and then), all written by the program's own log writer on
// the headless clock. Measured: reading the whole data folder and writing
// the table, the CSV and the HTML page, each from the start; the report
// should take well under a second.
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

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPupils = 30;
constexpr int kSchoolDays = 190;
constexpr int kRuns = 5;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Monday to Friday from the first of September on.
std::vector<std::chrono::year_month_day> school_days() {
    using namespace std::chrono;
    std::vector<year_month_day> list;
    for (sys_days d = sys_days{2026y / September / 1}; static_cast<int>(list.size()) < kSchoolDays; d += days{1}) {
        const unsigned weekday = year_month_weekday{d}.weekday().c_encoding();
        if (weekday != 0 && weekday != 6) list.push_back(year_month_day{d});
    }
    return list;
}

std::string grade_record(int right, int total) {
    const int percent = 100 * right / total;
    const char* grade = percent >= 92 ? "Sehr gut" : percent >= 81 ? "gut" : percent >= 67 ? "befriedigend" : "ausreichend";
    return number_text(right) + " von" + number_text(total) + " richtig : " + number_text(percent) + "% -> " + grade;
}

// One pupil's year through the writer, a day's clock at a time.
void write_year(const std::string& program_folder, const std::string& name, int pupil) {
    LogFilePath = program_folder + "\\projekte\\KL3A\\SCHUELER\\" + name + ".log";
    LoggingActive = 1;
    int day_number = 0;
    for (const auto& day : school_days()) {
        ++day_number;
        platform::HeadlessBackend clock(8 * 3600 + 60 * pupil, static_cast<unsigned>(day.month()),
                                        static_cast<unsigned>(day.day()), static_cast<int>(day.year()));
        platform::install_backend(&clock);
        append_login_separator();
        const int wrong = (pupil + day_number) % 9;
        Location = "Einmaleins";
        write_log_line("Beginn");
        clock.wait(400);
        write_log_line(grade_record(81 - wrong, 81));
        write_log_line("Beendet - " + number_text(wrong) + " von " + number_text(81) + " falsch");
        Location = "Diktat Klasse3";
        write_log_line("HERBST.DIK Beginn");
        clock.wait(600);
        if (day_number % 2 == 0) write_log_line("Pause von 1:30 min:sek beendet");
        write_log_line(grade_record(12 - wrong % 4, 12));
        Location = "Lückentext"_cp;
        write_log_line("ZOO.LUE Beginn ( 8 - Lücken )"_cp);
        clock.wait(300);
        write_log_line("1. Durchlauf" + number_text(wrong % 5) + " Fehler");
        write_log_line("Beendet mit" + number_text(wrong % 3) + " Fehlern");
        Location = "";
    }
    LoggingActive = 0;
}

}  // namespace

TIMBO_BENCHMARK(report, "the class report over 30 pupils with a school year of logs each") {
    test::Scenario scenario;
    scenario.write("projekte/projekte.dat", "KL3A | Klasse 3a | \r\n");
    std::string pupils;
    for (int p = 1; p <= kPupils; ++p) pupils += "KIND" + std::to_string(p) + " | Kind Nummer " + std::to_string(p) + " | \r\n";
    scenario.write("projekte/KL3A/schueler.dat", pupils);
    std::filesystem::create_directories(scenario.data_folder() + "/projekte/KL3A/SCHUELER");

    const auto setup = Clock::now();
    platform::allow_root(scenario.program_folder());
    for (int p = 1; p <= kPupils; ++p) write_year(scenario.program_folder(), "KIND" + std::to_string(p), p);
    platform::install_backend(&scenario.backend());
    std::uintmax_t bytes = 0;
    for (const auto& e : std::filesystem::directory_iterator(scenario.data_folder() + "/projekte/KL3A/SCHUELER"))
        bytes += e.file_size();
    std::printf("logs written by the log writer in %.1f s: %d pupils, %.1f MB\n", seconds_since(setup), kPupils, bytes / 1e6);

    std::vector<double> times[4];
    std::size_t activities = 0, sizes[3] = {0, 0, 0};
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        const ClassReport report = read_class_report(scenario.data_folder(), "");
        times[0].push_back(seconds_since(start));
        activities = 0;
        for (const auto& project : report.projects)
            for (const auto& pupil : project.pupils) activities += pupil.activities.size();
        if (!report.problems.empty() || activities != static_cast<std::size_t>(kPupils * kSchoolDays * 3)) {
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
    }
    const char* names[4] = {"reading the logs", "terminal table", "CSV", "HTML page"};
    for (int k = 0; k < 4; ++k) {
        std::sort(times[k].begin(), times[k].end());
        std::printf("%-17s median %7.1f ms, slowest %7.1f ms%s\n", names[k], 1000 * times[k][kRuns / 2], 1000 * times[k].back(),
                    k == 0 ? "" : (" (" + std::to_string(sizes[k - 1] / 1000) + " KB)").c_str());
    }
    std::printf("%zu activities; reading and the slowest form together at most %.0f ms per report\n", activities,
                1000 * (times[0].back() + std::max({times[1].back(), times[2].back(), times[3].back()})));
    return 0;
}
