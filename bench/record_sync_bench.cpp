// What the sync after every record costs: log records through the log
// writer (each opens, appends, syncs and closes the log) in local and in
// shared-folder mode, beside the same records written without a sync by
// plain host calls, on the file system of the system's temporary folder.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "config/config.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "pupils/log_writer.h"
#include "state/location.h"
#include "support/scenario.h"

#include "bench.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecords = 2000;

double micros_per_record(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRecords;
}

}  // namespace

TIMBO_BENCHMARK(record_sync, "cost per log record with the sync, local and shared, against plain writes") {
    test::Scenario scenario;
    scenario.logged_in_as("ANNA");
    Location = "Einmaleins";
    for (const bool shared : {false, true}) {
        NetworkFolder = shared ? scenario.program_folder() : "";
        const std::uint64_t syncs = platform::sync_count();
        const auto start = Clock::now();
        for (int i = 0; i < kRecords; ++i) write_log_line("Beendet - 0 von 81 falsch");
        const double us = micros_per_record(start);
        std::printf("log writer, %-6s: %8.1f us per record, %llu syncs\n", shared ? "shared" : "local", us,
                    static_cast<unsigned long long>(platform::sync_count() - syncs));
    }
    const std::string record(77, 'x');
    const std::string path = scenario.data_folder() + "/PLAIN.LOG";
    for (const bool sync : {false, true}) {
        const auto start = Clock::now();
        for (int i = 0; i < kRecords; ++i) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
            if (fd < 0 || ::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size())) return 1;
            if (sync) ::fdatasync(fd);
            ::close(fd);
        }
        std::printf("plain open, write%s, close: %8.1f us per record\n", sync ? ", fdatasync" : "           ",
                    micros_per_record(start));
    }
    return 0;
}
