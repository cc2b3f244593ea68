// Deleting a pupil from a pupil list of any content, as the service mode
// does it: the list is read from disk, the first entry chosen, and the
// list written back from the tables. Read again, it holds every entry it
// held before but the one deleted, each with its description: no name or
// description is cut (a name cut to 8 characters would be another pupil's).
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "pupils/project_service.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "state/login_results.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The entries the list's bytes give, as every reader of lists sees them.
// A field of one blank is kept by the trimming of fields (a text of one
// character stays as it is) and reads back empty: as a description the
// same to a teacher, as a name no name (the login leaves it out too).
Entries entries_of(const std::string& bytes) {
    take_file_bytes(bytes);
    fill_list_from_pairs();
    Entries entries;
    for (std::size_t slot = 1; slot < ListNames.size() && !ListNames[slot].empty(); ++slot)
        if (ListNames[slot] != " ") entries.emplace_back(ListNames[slot], ListDescriptions[slot] == " " ? "" : ListDescriptions[slot]);
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string list = fuzz::bytes_of(data, size);
    fuzz::run([&](test::Scenario& scenario) {
        scenario.write("projekte/KL2A/schueler.dat", list);
        ProjectName = "KL2A";
        ProjectFolder = scenario.program_folder() + "\\projekte\\KL2A\\";
        const Entries before = entries_of(list);
        delete_pupil();  // ENTER chooses the first entry
        const std::string written = scenario.read("projekte/KL2A/schueler.dat");
        // The program writes CP437; bytes that happen to form UTF-8 (a box
        // character before an accented letter) are read back as UTF-8, as
        // a teacher's file in UTF-8 is: outside what the rewrite can keep.
        if (written != list && is_utf8_text(written)) return;
        const Entries after = entries_of(written);
        if (after == before) return;  // nothing chosen, a list too long to rewrite, a blank name deleted
        fuzz::check(after.size() + 1 == before.size(), "the rewrite lost or added entries");
        Entries expected = before;
        const auto chosen = std::find_if(expected.begin(), expected.end(), [](const auto& e) {
            return e.first == SelectedName && (e.second == SelectedDescription || SelectedDescription == " ");
        });
        fuzz::check(chosen != expected.end(), "the entry deleted was not in the list");
        expected.erase(chosen);
        fuzz::check(after == expected, "the rewrite changed an entry it kept");
    });
    return 0;
}
