// The configuration file on any content: read and applied without a fault,
// and the shared folder it names is a folder the file services can judge.
#include <cstdint>

#include "config/config.h"
#include "fuzz_support.h"
#include "state/folders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::run([&](test::Scenario& scenario) {
        scenario.write("timbo.cfg", fuzz::bytes_of(data, size));
        read_config();
        apply_colour_scheme();
        if (!NetworkFolder.empty()) platform::folder_exists(data_folder_for(NetworkFolder));
    });
    return 0;
}
