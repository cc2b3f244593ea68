// The log viewer on a log of any content and length.
#include <cstdint>

#include "fuzz_support.h"
#include "pupils/log_viewer.h"
#include "state/login_results.h"
#include "state/pupil_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::run([&](test::Scenario& scenario) {
        scenario.write("ANNA.log", fuzz::bytes_of(data, size));
        PupilName = "ANNA";
        LogFilePath = scenario.program_folder() + "\\ANNA.log";
        show_log();
    });
    return 0;
}
