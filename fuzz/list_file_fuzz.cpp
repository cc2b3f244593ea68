// The loader and the list filler on any file: at most 198 entries, none
// empty, sorted; every field read one after the other holds no "|".
#include <cstdint>

#include "fuzz_support.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::run([&](test::Scenario& scenario) {
        scenario.write("LISTE.DAT", fuzz::bytes_of(data, size));
        LoadPath = scenario.program_folder() + "\\LISTE.DAT";
        LoadName = "Liste";
        load_text_file();
        for (int n = 1; n <= LoadedFieldCount && n <= 4000; ++n)
            fuzz::check(get_field(n).find('|') == std::string::npos, "a field holds a bar");
        fill_list_from_pairs();
        int entries = 0;
        while (entries + 1 < kListSlots && !ListNames[static_cast<std::size_t>(entries + 1)].empty()) ++entries;
        fuzz::check(entries <= kMaxListEntries, "more entries than the list holds");
        for (int i = entries + 1; i < kListSlots; ++i)
            fuzz::check(ListNames[static_cast<std::size_t>(i)].empty(), "a name after the end of the list");
        for (int i = 2; i <= entries; ++i)
            // The names are stored upper-cased, so they sort as they stand.
            fuzz::check(!(ListNames[static_cast<std::size_t>(i)] < ListNames[static_cast<std::size_t>(i - 1)]), "unsorted");
    });
    return 0;
}
