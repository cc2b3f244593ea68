// Program paths of any form, as names from lists and typed names build
// them: each is refused or ends inside the data folder, and opening it
// touches nothing else.
#include <cstdint>
#include <filesystem>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::bytes_of(data, size);
    fuzz::run([&](test::Scenario& scenario) {
        for (const std::string& path : {input, scenario.program_folder() + "\\" + input}) {
            std::string host;
            try {
                host = platform::resolve(path);
            } catch (const platform::FileError& refused) {
                fuzz::check(refused.number == platform::error::kAccessRefused || refused.number == platform::error::kPathNotFound,
                            "a path refused with another number");
                continue;
            }
            const bool in_data = host.rfind(std::filesystem::canonical(scenario.data_folder()).string(), 0) == 0;
            const bool in_images = host.rfind(std::filesystem::canonical(scenario.image_folder()).string(), 0) == 0;
            fuzz::check(in_data || in_images, "a path resolved outside the allowed folders");
            platform::file_exists(path);
        }
    });
    return 0;
}
