// A school day on one share: 30 workstations, played by processes, on one
// shared data folder, each with 6 logins and 4 activities per login (three
// multiplication-table drills and a dictation with an error), without any
// idle time. Five of them are the guest, GAST, at the same time. Each
// login does the login's file work (a copy of a drill left behind, the
// error list's count, the separator line) after the choice, which is not
// scripted. Afterwards every log must hold every record, whole, and every
// error list every entry with its count; the lock waits are measured in
// real time.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "arithmetic/times_table_drill.h"
#include "arithmetic/times_table_tasks.h"
#include "config/config.h"
#include "dictation/dictation_module.h"
#include "dictation/dictation_state.h"
#include "input/keys.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "pupils/log_writer.h"
#include "pupils/pupil_files.h"
#include "state/folders.h"
#include "state/location.h"
#include "state/login_results.h"
#include "state/pupil_paths.h"
#include "support/dictation_pupil.h"
#include "support/drill_pupil.h"
#include "support/scenario.h"

#include "bench.h"

namespace {

constexpr int kWorkstations = 30;
constexpr int kGuests = 5;  // workstations 0..4 are GAST
constexpr int kLogins = 6;
constexpr int kDrillsPerLogin = 3;
constexpr int kRecordLength = 77;
// The guest's wrong parts stay at 20 (4 logins of 5 workstations), so that
// no dictation is turned into the error list drill (more than 20).
constexpr int kGuestLoginsWithAnError = 4;

const std::string kText = "#Drei Teile\r\nDer Hund bellt.|Die Katze miaut.|Der Vogel singt.|\r\n";

std::string pupil_of(int workstation) { return workstation < kGuests ? "GAST" : "P" + std::to_string(workstation); }

// What the login does on the disk once a pupil is chosen.
void log_in_as(test::Scenario& scenario, const std::string& pupil) {
    platform::install_backend(&scenario.backend());
    ProjectName = "KL2A";
    ProjectFolder = scenario.program_folder() + "\\projekte\\KL2A\\";
    ProjectPathPart = "\\KL2A\\";
    PupilName = pupil;
    PupilFolder = ProjectFolder + "schueler\\";
    ErrorListPath = PupilFolder + pupil + ".der";
    LogFilePath = PupilFolder + pupil + ".log";
    LoggingActive = 1;
    if (recover_error_list()) write_log_line("Kopie der Fehlerliste defekt, beiseitegelegt");
    if (!platform::file_exists(ErrorListPath)) create_error_list();
    ErrorListCount = make_error_list_count_agree();
    append_login_separator();
}

// One workstation's day: 0, or -1 when an activity did not end.
int workstation_day(test::Scenario& scenario, int w) {
    NetworkFolder = scenario.program_folder();
    DataFolder = scenario.program_folder();
    ClassFolder = "Klasse2";
    for (int login = 0; login < kLogins; ++login) {
        log_in_as(scenario, pupil_of(w));
        for (int d = 0; d < kDrillsPerLogin; ++d) {
            test::DrillPupil drill;
            platform::install_backend(&drill);
            reset_times_table_drill();
            if (scenario.run(run_times_table_drill) != test::Ending::Finished) {
                std::fprintf(stderr, "workstation %d: the drill did not end (%s)\n", w, scenario.last_step().c_str());
                return -1;
            }
        }
        const bool with_error = w >= kGuests || login < kGuestLoginsWithAnError;
        test::DictationPupil pupil;
        pupil.plan = [with_error](test::Ask ask, int nth) -> std::optional<std::vector<std::string>> {
            if (with_error && ask == test::Ask::Entry && nth == 2) return std::vector<std::string>{"Die Katze mauit.", "Enter"};
            return std::nullopt;
        };
        platform::install_backend(&pupil);
        reset_dictation_state();
        if (scenario.run(run_dictation_module) != test::Ending::Finished) {
            std::fprintf(stderr, "workstation %d: the dictation did not end (%s)\n", w, scenario.last_step().c_str());
            return -1;
        }
    }
    return 0;
}

bool records_whole(const std::string& log) {
    if (log.size() % kRecordLength != 0) return false;
    for (std::size_t at = 0; at < log.size(); at += kRecordLength)
        if (log.compare(at + kRecordLength - 2, 2, "\r\n") != 0 || log.substr(at, kRecordLength - 2).find('\n') != std::string::npos)
            return false;
    return true;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

TIMBO_BENCHMARK(school_day, "30 workstations on one share: every record and error list entry there, lock waits") {
    test::Scenario scenario;
    scenario.as_data_folder();
    std::string pupils = "GAST | Gast |\r\n";
    for (int w = kGuests; w < kWorkstations; ++w) pupils += pupil_of(w) + " | Kind |\r\n";
    scenario.write("projekte/projekte.dat", "KL2A | Klasse 2a |\r\n");
    scenario.write("projekte/KL2A/schueler.dat", pupils);
    scenario.write("projekte/KL2A/KLASSE2/DREI.DIK", kText);
    scenario.write("projekte/KL2A/SCHUELER/.keep", "");

    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    for (int w = 0; w < kWorkstations; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int result = -1;
            // Each workstation keeps its screen images in a folder of its own.
            const std::string images = scenario.data_folder() + "/images-" + std::to_string(w);
            std::filesystem::create_directory(images);
            platform::set_image_folder(images);
            try {
                result = workstation_day(scenario, w);
            } catch (const platform::FileError& e) {
                std::fprintf(stderr, "workstation %d: file error %d: %s\n", w, e.number, e.detail.c_str());
            }
            const std::vector<double> waits = platform::lock_waits();
            std::string report;
            for (double s : waits) report += std::to_string(s) + "\n";
            scenario.write("report-" + std::to_string(w), report);
            ::_exit(result < 0 ? 1 : 0);  // no destructors: the folder is the parent's
        }
        children.push_back(pid);
    }
    int failed = 0;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<double> waits;
    for (int w = 0; w < kWorkstations; ++w) {
        if (!scenario.exists("report-" + std::to_string(w))) continue;
        const std::string report = scenario.read("report-" + std::to_string(w));
        for (std::size_t at = 0, next; at < report.size(); at = next + 1) {
            next = report.find('\n', at);
            waits.push_back(std::stod(report.substr(at, next - at)));
        }
    }
    // A day writes the same records on every workstation (the scripted
    // pupils do the same), so every own log holds as many as the first,
    // and the guest's log that many times the guests.
    const auto log_of = [&](int w) { return scenario.read("projekte/KL2A/SCHUELER/" + pupil_of(w) + ".log"); };
    const long per_day = static_cast<long>(log_of(kGuests).size() / kRecordLength);
    long logged = 0, expected_records = 0;
    bool whole = true, lists_right = true;
    long entries_total = 0;
    for (int w = kGuests - 1; w < kWorkstations; ++w) {  // the guest's files once
        const std::string log = log_of(w);
        whole = whole && records_whole(log);
        logged += static_cast<long>(log.size() / kRecordLength);
        expected_records += w < kGuests ? kGuests * per_day : per_day;
        const std::string list = scenario.read("projekte/KL2A/SCHUELER/" + pupil_of(w) + ".der");
        const long entries = static_cast<long>(std::count(list.begin() + std::min<std::size_t>(4, list.size()), list.end(), '|'));
        const long expected = w < kGuests ? kGuests * kGuestLoginsWithAnError : kLogins;
        const long count = std::stol("0" + list.substr(0, list.find(' ')));
        if (entries != expected || count != entries) lists_right = false;
        entries_total += entries;
    }
    std::printf("school day: %d workstations (%d as GAST), %d logins and %d activities each, in %.1f s of real time (limit 600 s)\n",
                kWorkstations, kGuests, kLogins, kLogins * (kDrillsPerLogin + 1), seconds);
    std::printf("  records: %ld expected (%ld per workstation's day), %ld in the logs, every one whole: %s\n", expected_records,
                per_day, logged, whole ? "yes" : "NO");
    std::printf("  error list entries: %ld, each list with every entry and its count: %s\n", entries_total, lists_right ? "yes" : "NO");
    std::printf("  lock waits: %zu, median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n", waits.size(),
                1000 * percentile(waits, 0.5), 1000 * percentile(waits, 0.99), 1000 * percentile(waits, 1.0));
    if (failed) std::printf("  %d workstations did not end their day\n", failed);
    NetworkFolder.clear();
    return failed == 0 && per_day > 0 && expected_records == logged && whole && lists_right && seconds <= 600 ? 0 : 1;
}
