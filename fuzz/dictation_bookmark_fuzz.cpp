// Continuing a dictation from a bookmark and a dictation text of any
// content (the input holds the bookmark, a NUL byte, then the text):
// either the bookmark is refused and removed, or the dictation goes on
// from a part the text has; never a fault.
#include <cstdint>
#include <string>

#include "dictation/dictation_module.h"
#include "dictation/dictation_state.h"
#include "fuzz_support.h"
#include "pupils/pupil_files.h"
#include "state/pupil_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::bytes_of(data, size);
    const std::size_t nul = input.find('\0');
    const std::string bookmark = input.substr(0, nul);
    const std::string text = nul == std::string::npos ? std::string() : input.substr(nul + 1);
    fuzz::run([&](test::Scenario& scenario) {
        scenario.logged_in_as("ANNA");
        scenario.write("ANNA.dab", bookmark);
        scenario.write("D/TEST.DIK", text);
        ErrorListPath = scenario.program_folder() + "\\ANNA.der";
        BookmarkPath = scenario.program_folder() + "\\ANNA.dab";
        reset_dictation_state();
        continue_dictation();
        fuzz::check(PartNumber <= PartCount + 1, "a part asked that the text does not have");
    });
    return 0;
}
