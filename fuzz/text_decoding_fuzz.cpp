// Text from outside in CP437: the teacher's files (UTF-8 or the Windows
// code page), the description line, and the host's file names, which must
// come back unchanged in both directions.
#include <cstdint>

#include "fuzz_support.h"
#include "platform/file_internal.h"
#include "pupils/text_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::bytes_of(data, size);
    text_to_cp437(input);
    if (const auto name = platform::file_detail::program_name_of(input))
        fuzz::check(platform::file_detail::host_name_of(*name) == input, "a host name does not come back");
    const auto back = platform::file_detail::program_name_of(platform::file_detail::host_name_of(input));
    fuzz::check(back && *back == input, "a program name does not come back");
    fuzz::run([&](test::Scenario& scenario) {
        scenario.write("TEXT.DIK", input);
        read_description_line(scenario.program_folder() + "\\TEXT.DIK");
    });
    return 0;
}
