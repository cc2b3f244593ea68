// The error list drill on an error list of any content, stopped wherever
// the keys run out: after the recovery that the next login makes, the list
// is the one from before the drill, or one the drill built, with its count.
#include <cstdint>
#include <string>

#include "dictation/dictation_module.h"
#include "dictation/dictation_state.h"
#include "fuzz_support.h"
#include "pupils/pupil_files.h"
#include "state/pupil_paths.h"

namespace {

// Runs however the drill ends: at its end, or when the keys run out.
struct ListCheckedAfterwards {
    const test::Scenario& scenario;
    const std::string& before;
    ~ListCheckedAfterwards() {
        try {
            recover_error_list();
            if (scenario.read("ANNA.der") == before) return;
            const long count = read_error_list_count();
            fuzz::check(count >= 0 && count <= 9999, "the drill left a list without its count");
        } catch (const platform::FileError&) {
            // The error trap's way, as for the drill itself.
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string before = fuzz::bytes_of(data, size);
    fuzz::run([&](test::Scenario& scenario) {
        scenario.logged_in_as("ANNA");
        scenario.write("ANNA.der", before);
        ErrorListPath = scenario.program_folder() + "\\ANNA.der";
        BookmarkPath = scenario.program_folder() + "\\ANNA.dab";
        reset_dictation_state();
        const ListCheckedAfterwards check{scenario, before};
        run_error_list();
    });
    return 0;
}
