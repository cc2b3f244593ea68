// timbo-report on a data folder tree of any shape (fuzz_tree.h): it ends
// with a report or its own message (ReportError), never with a file error
// or a crash, without waiting on a pipe, and changes nothing in the folder.
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "fuzz_support.h"
#include "fuzz_tree.h"
#include "platform/private_folder.h"
#include "report/class_logs.h"
#include "report/report_forms.h"

namespace {

// Every entry with its kind and size: what the report must leave as it was.
std::string tree_of(const std::string& root) {
    namespace fs = std::filesystem;
    std::string listing;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const auto status = it->symlink_status(ec);
        listing += it->path().string() + " " + std::to_string(static_cast<int>(status.type()));
        if (status.type() == fs::file_type::regular) listing += " " + std::to_string(it->file_size(ec));
        listing += "\n";
    }
    return listing;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::PrivateFolder folder;
    fuzz::build_tree(folder.path(), fuzz::bytes_of(data, size));
    const std::string before = tree_of(folder.path());
    try {
        std::ostringstream out;
        read_class_report(folder.path(), "", *table_form(out), [](const std::string&) {});
        read_class_report(folder.path(), "", *csv_form(out), [](const std::string&) {});
    } catch (const ReportError&) {
        // No project list: said so, an end of its own.
    }
    fuzz::check(tree_of(folder.path()) == before, "the report changed the data folder");
    platform::clear_roots();
    return 0;
}
