// The file chooser on a class folder holding any names and contents: the
// first line of the input is the mask, every further line the name of a
// file, which holds the rest of the input. Nothing listed lies outside.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "fuzz_support.h"
#include "platform/file_internal.h"
#include "platform/files.h"
#include "pupils/file_chooser.h"
#include "state/login_results.h"
#include "pupils/selection_list.h"
#include "state/folders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::bytes_of(data, size);
    fuzz::run([&](test::Scenario& scenario) {
        const std::string folder = scenario.data_folder() + "/projekte/KL2A/Klasse2";
        std::filesystem::create_directories(folder);
        std::size_t line_end = input.find('\n');
        const std::string mask = input.substr(0, line_end);
        int files = 0;
        while (line_end != std::string::npos && files < 64) {
            const std::size_t next = input.find('\n', line_end + 1);
            const std::string name = input.substr(line_end + 1, next == std::string::npos ? std::string::npos : next - line_end - 1);
            line_end = next;
            if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
                name.find('\0') != std::string::npos || name.size() > 200)
                continue;
            std::ofstream(folder + "/" + name, std::ios::binary) << input;
            ++files;
        }
        ProjectFolder = scenario.program_folder() + "\\projekte\\KL2A\\";
        ProjectPathPart = "\\KL2A\\";
        ClassFolder = "Klasse2";
        // Each listed name is the spelling of a file of its own: written
        // back in the host's form, it is a name the folder holds as it
        // stands (an overlong UTF-8 form would decode to another file's name).
        for (const auto& name : platform::list_folder(ProjectFolder + ClassFolder, mask)) {
            fuzz::check(platform::file_exists(ProjectFolder + ClassFolder + "\\" + name), "a listed file is not there");
            fuzz::check(std::filesystem::exists(folder + "/" + platform::file_detail::host_name_of(name)),
                        "a listed name is no file's own spelling");
        }
        choose_text_file(mask.empty() ? "*.dik" : mask);
    });
    return 0;
}
