// timbo-report at school scale: 30 classes of 30 pupils with a school year
// of logs each (about 130 MB), or as many school years in every log as the
// argument says (build/timbo_bench report-scale 16: about 2 GB; further
// words choose forms: report-scale 16 table csv html). The data
// goes to a temporary folder, removed after. Each form is run as the
// program itself, beside `cat` of the same logs in the same run: warm
// cache, the output to /dev/null (the page through standard output; the
// page once more and the workbook, which the program renames into place,
// to a file in memory, /dev/shm, so that the disk's write-back is not
// measured), median of 3, with the peak memory of the program's process.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scenario.h"

#include "bench.h"
#include "school_year.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kClasses = 30;
constexpr int kRuns = 3;
constexpr double kPeakGoal = 64e6;

struct Figure {
    double seconds = 0;      // median
    std::size_t peak = 0;    // largest resident set of the runs, bytes
    bool ok = true;
};

// One run of a program: its time, its peak memory, whether it ended with 0.
// Its standard output goes to /dev/null, its error output to errors.
Figure run_once(const std::vector<std::string>& command, const std::string& errors) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (null < 0 || err < 0 || ::dup2(null, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    Figure figure;
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return {0, 0, false};
    figure.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figure.peak = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    figure.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::file_size(errors) == 0;
    return figure;
}

Figure median_of_runs(const std::vector<std::string>& command, const std::string& errors) {
    std::vector<Figure> runs;
    for (int run = 0; run < kRuns; ++run) runs.push_back(run_once(command, errors));
    Figure median;
    std::vector<double> times;
    for (const Figure& f : runs) {
        times.push_back(f.seconds);
        median.peak = std::max(median.peak, f.peak);
        median.ok = median.ok && f.ok;
    }
    std::sort(times.begin(), times.end());
    median.seconds = times[kRuns / 2];
    return median;
}

std::string report_program() {
    if (const char* given = std::getenv("TIMBO_REPORT")) return given;
    return (fs::read_symlink("/proc/self/exe").parent_path() / "timbo-report").string();
}

// The school: every class holds the same 30 pupils' logs (their names and
// lists as the program wrote them), each log `years` times over.
std::uintmax_t write_school(const fs::path& data, int years, std::vector<std::string>& logs) {
    test::Scenario scenario;
    bench::SchoolYear year;
    bench::write_school_year(scenario, year);
    const fs::path one_class = fs::path(scenario.data_folder()) / "projekte" / year.project;
    std::string projects;
    std::uintmax_t bytes = 0;
    for (int c = 1; c <= kClasses; ++c) {
        char name[16];
        std::snprintf(name, sizeof name, "KL%02d", c);
        projects += std::string(name) + " | Klasse " + std::to_string(c) + " | \r\n";
        const fs::path folder = data / "projekte" / name;
        fs::create_directories(folder / "SCHUELER");
        fs::copy_file(one_class / "schueler.dat", folder / "schueler.dat");
        for (const auto& entry : fs::directory_iterator(one_class / "SCHUELER")) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const fs::path log = folder / "SCHUELER" / entry.path().filename();
            std::ofstream out(log, std::ios::binary);
            for (int y = 0; y < years; ++y) out << content;
            bytes += content.size() * static_cast<std::uintmax_t>(years);
            logs.push_back(log.string());
        }
    }
    std::ofstream(data / "projekte" / "projekte.dat", std::ios::binary) << projects;
    std::sort(logs.begin(), logs.end());
    return bytes;
}

int report_scale() {
    const int years = bench::arguments().empty() ? 1 : std::atoi(bench::arguments().front().c_str());
    if (years < 1) {
        std::fprintf(stderr, "report-scale takes the number of school years per log (1, 16, ...)\n");
        return 1;
    }
    char pattern[] = "/tmp/timbo-report-scale-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const fs::path temp = pattern;
    const fs::path data = temp / "daten";
    const std::string program = report_program();

    const auto start = Clock::now();
    std::vector<std::string> logs;
    const std::uintmax_t bytes = write_school(data, years, logs);
    std::printf("%d classes x 30 pupils x %d school year(s): %zu logs, %.1f MB, written in %.1f s\nprogram: %s\n", kClasses,
                years, logs.size(), bytes / 1e6, std::chrono::duration<double>(Clock::now() - start).count(), program.c_str());

    const std::string errors = (temp / "errors.txt").string();
    std::vector<std::string> cat{"cat"};
    cat.insert(cat.end(), logs.begin(), logs.end());
    run_once(cat, errors);  // the cache warmed
    struct Form {
        const char* name;
        std::vector<std::string> options;
        double goal;  // times cat; 0: none set
    };
    char out_pattern[] = "/dev/shm/timbo-report-scale-XXXXXX";
    const fs::path out = fs::is_directory("/dev/shm") && ::mkdtemp(out_pattern) ? fs::path(out_pattern) : temp;
    const std::string page = (out / "klasse.html").string(), book = (out / "klasse.xlsx").string();
    // The goals are set with the output to /dev/null; the page written to a
    // file shows what the system's writing of it adds.
    const std::vector<Form> forms = {{"table", {}, 3}, {"CSV", {"--csv"}, 5}, {"HTML", {"--html", "-"}, 5},
                                     {"HTML f", {"--html", page}, 0}, {"XLSX", {"--xlsx", book}, 0}};
    // Further words name the forms to run (table csv html htmlf xlsx), all without.
    const auto chosen = [](const char* name) {
        const std::vector<std::string>& words = bench::arguments();
        if (words.size() < 2) return true;
        std::string key;
        for (const char* c = name; *c; ++c)
            if (*c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        return std::find(words.begin() + 1, words.end(), key) != words.end();
    };
    int failed = 0;
    std::printf("%-6s %12s %12s %7s %6s %12s\n", "form", "timbo-report", "cat", "ratio", "goal", "peak memory");
    for (const Form& form : forms) {
        if (!chosen(form.name)) continue;
        std::vector<std::string> command{program};
        command.insert(command.end(), form.options.begin(), form.options.end());
        command.push_back(data.string());
        const Figure ours = median_of_runs(command, errors);
        const Figure theirs = median_of_runs(cat, errors);
        if (!ours.ok) {
            std::printf("%-6s failed (not built with it, or it reported problems)\n", form.name);
            ++failed;
            continue;
        }
        const double ratio = ours.seconds / theirs.seconds;
        const std::string goal = form.goal > 0 ? (ratio <= form.goal ? "<= " : "> ") + std::to_string(static_cast<int>(form.goal)) : "-";
        std::printf("%-6s %9.0f ms %9.0f ms %6.1fx %6s %7.1f MB %s\n", form.name, 1000 * ours.seconds, 1000 * theirs.seconds,
                    ratio, goal.c_str(), ours.peak / 1e6, ours.peak < kPeakGoal ? "(< 64 MB)" : "(64 MB or more)");
    }
    fs::remove_all(out);
    fs::remove_all(temp);
    return failed ? 1 : 0;
}

const bench::Registration registration("report-scale", "timbo-report over 30 classes x 30 pupils x a school year of logs, beside cat",
                                       report_scale);

}  // namespace
