// The count at the head of an error list of any content: a number from 0
// to 9999, as four bytes of digits and blanks can hold.
#include <cstdint>

#include "fuzz_support.h"
#include "pupils/pupil_files.h"
#include "state/pupil_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::run([&](test::Scenario& scenario) {
        scenario.write("ANNA.der", fuzz::bytes_of(data, size));
        ErrorListPath = scenario.program_folder() + "\\ANNA.der";
        const long count = read_error_list_count();
        fuzz::check(count >= -999 && count <= 9999, "a count four bytes cannot hold");
    });
    return 0;
}
