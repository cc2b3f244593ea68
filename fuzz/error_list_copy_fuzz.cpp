// A drill's copy of the error list (NAME.alt) of any content beside a list
// of any content, as the next login finds them: the copy's lock is free,
// so its drill is gone. A copy that is a well-formed list comes back with
// the list's other entries after it; any other copy leaves the list as it
// was and is kept aside. Either way the copy is gone from its place.
// The input: the list, a byte 0xFF, the copy.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "pupils/pupil_files.h"
#include "screen/text.h"
#include "state/pupil_paths.h"

namespace {

// As the program writes a list: the count, then CR LF, the part and "|"
// per entry, the count equal to the entries.
bool well_formed(const std::string& list, long& entries) {
    if (list.size() < 4) return false;
    entries = static_cast<long>(std::count(list.begin() + 4, list.end(), '|'));
    std::string rebuilt = fit_width(std::to_string(entries), 4);
    for (std::size_t at = 4, bar; (bar = list.find('|', at)) != std::string::npos; at = bar + 1)
        rebuilt += list.substr(at, bar + 1 - at);
    if (rebuilt != list) return false;
    for (std::size_t at = 4; at < list.size(); at = list.find('|', at) + 1)
        if (list.compare(at, 2, "\r\n") != 0) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::bytes_of(data, size);
    const std::size_t cut = input.find('\xFF');
    const std::string list = input.substr(0, cut);
    const std::string copy = cut == std::string::npos ? "" : input.substr(cut + 1);
    fuzz::run([&](test::Scenario& scenario) {
        scenario.logged_in_as("ANNA");
        ErrorListPath = scenario.program_folder() + "\\ANNA.der";
        scenario.write("ANNA.der", list);
        scenario.write("ANNA.alt", copy);
        const bool put_aside = recover_error_list();
        fuzz::check(!scenario.exists("ANNA.alt"), "the copy stayed in its place");
        long copy_entries = 0;
        if (!well_formed(copy, copy_entries)) {
            fuzz::check(put_aside && scenario.read("ANNA.defekt") == copy, "a broken copy was not kept aside");
            fuzz::check(scenario.read("ANNA.der") == list, "a broken copy changed the list");
            return;
        }
        fuzz::check(!put_aside, "a well-formed copy was put aside");
        const std::string after = scenario.read("ANNA.der");
        long entries = 0;
        fuzz::check(well_formed(after, entries), "the list put back is not well-formed");
        fuzz::check(after.compare(4, copy.size() - 4, copy, 4) == 0, "the copy's entries are not the list's first");
        fuzz::check(make_error_list_count_agree() == entries, "the count does not agree with the entries");
    });
    return 0;
}
