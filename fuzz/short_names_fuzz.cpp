// Short names from a list: whatever the list holds, every name left after
// the check is a short name, and a short name as a file name stays in the
// folder it is put in.
#include <cstdint>
#include <filesystem>

#include "fuzz_support.h"
#include "pupils/selection_list.h"
#include "pupils/short_names.h"
#include "pupils/text_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::bytes_of(data, size);
    fuzz::run([&](test::Scenario& scenario) {
        if (is_short_name(input)) {
            fuzz::check(!input.empty() && input.size() <= 8, "a short name of the wrong length");
            const std::string host = platform::resolve(scenario.program_folder() + "\\" + input + ".log");
            const std::string folder = std::filesystem::canonical(scenario.data_folder()).string() + "/";
            fuzz::check(host.rfind(folder, 0) == 0 && host.find('/', folder.size()) == std::string::npos,
                        "a short name leads out of its folder");
        }
        LoadedText = "|" + input + "\n";
        LoadedFieldCount = 0;
        for (char c : input) LoadedFieldCount += c == '|';
        fill_list_from_pairs();
        drop_unusable_names();
        for (int i = 1; i < kListSlots && !ListNames[static_cast<std::size_t>(i)].empty(); ++i)
            fuzz::check(is_short_name(ListNames[static_cast<std::size_t>(i)]), "an unusable name kept");
    });
    return 0;
}
