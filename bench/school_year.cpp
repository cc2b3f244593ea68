/*
 * Builds a class folder and has the real log writer fill it, so log readers get a year's worth of
 * input. write_school_year lays down both lists and the folder, then calls write_year pupil by
 * pupil. The writer takes its target from globals (LogFilePath, LoggingActive, Location) and its
 * time from the installed backend, so these are set before the first record. Errors are derived
 * from pupil and day numbers, not from chance.
 */
#include "school_year.h"

#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/log_writer.h"
#include "screen/text.h"
#include "state/location.h"
#include "state/pupil_paths.h"

namespace bench {

namespace {

// Monday to Friday from the first of September on.
std::vector<std::chrono::year_month_day> school_days(int count) {
    using namespace std::chrono;
    std::vector<year_month_day> list;
    // Counts days kept, not days passed, and knows no holidays: 190 run from Tuesday, 1 September
    // 2026 to Monday, 24 May 2027.
    for (sys_days d = sys_days{2026y / September / 1}; static_cast<int>(list.size()) < count; d += days{1}) {
        const unsigned weekday = year_month_weekday{d}.weekday().c_encoding();
        if (weekday != 0 && weekday != 6) list.push_back(year_month_day{d});
    }
    return list;
}

// The percentage is cut, not rounded, before the grade is chosen: 11 of 12 gives 91, still "gut".
// A total of 0 would divide by zero.
std::string grade_record(int right, int total) {
    const int percent = 100 * right / total;
    const char* grade = percent >= 92 ? "Sehr gut" : percent >= 81 ? "gut" : percent >= 67 ? "befriedigend" : "ausreichend";
    return number_text(right) + " von" + number_text(total) + " richtig : " + number_text(percent) + "% -> " + grade;
}

// One pupil's year through the writer, a day's clock at a time.
void write_year(const std::string& program_folder, const SchoolYear& year, const std::string& name, int pupil) {
    LogFilePath = program_folder + "\\projekte\\" + year.project + "\\SCHUELER\\" + name + ".log";
    LoggingActive = 1;
    int day_number = 0;
    for (const auto& day : school_days(year.days)) {
        ++day_number;
        platform::HeadlessBackend clock(8 * 3600 + 60 * pupil, static_cast<unsigned>(day.month()),
                                        static_cast<unsigned>(day.day()), static_cast<int>(day.year()));
        platform::install_backend(&clock);
        append_login_separator();
        // Runs from 0 to 8. Pupil 1 on day 1 gets 2: 79 of 81 is 97%, and the dictation's 10 of 12
        // is 83%.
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

std::uintmax_t write_school_year(test::Scenario& scenario, const SchoolYear& year) {
    scenario.write("projekte/projekte.dat", year.project + " | Klasse 3a | \r\n");
    std::string pupils;
    for (int p = 1; p <= year.pupils; ++p) pupils += "KIND" + std::to_string(p) + " | Kind Nummer " + std::to_string(p) + " | \r\n";
    scenario.write("projekte/" + year.project + "/schueler.dat", pupils);
    const std::string folder = scenario.data_folder() + "/projekte/" + year.project + "/SCHUELER";
    std::filesystem::create_directories(folder);
    platform::allow_root(scenario.program_folder());
    for (int p = 1; p <= year.pupils; ++p) write_year(scenario.program_folder(), year, "KIND" + std::to_string(p), p);
    // The last installed clock was local to write_year's loop and is gone, so the scenario's
    // backend must be back before further platform calls.
    platform::install_backend(&scenario.backend());
    std::uintmax_t bytes = 0;
    // schueler.dat lies one folder up and is not counted.
    for (const auto& e : std::filesystem::directory_iterator(folder)) bytes += e.file_size();
    return bytes;
}

}  // namespace bench
