// The two tables of the selection list: emptying, sorting, and filling them
// from a loaded list file of name and description pairs.
#include <algorithm>
#include <functional>
#include <vector>

#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "screen/text.h"

std::array<std::string, kListSlots> ListNames;
std::array<std::string, kListSlots> ListDescriptions;

void clear_list_tables() {
    for (auto& name : ListNames) name.clear();
    for (auto& description : ListDescriptions) description.clear();
}

void reset_selection_list() {
    clear_list_tables();
    ListEnd = ListTop = ListRow = ListSelected = 1;
    SelectedName.clear();
    SelectedDescription.clear();
}

void sort_list_entries(int count) {
    struct Entry { std::string key, name, description; };
    std::vector<Entry> entries;
    for (std::size_t slot = 1; slot <= static_cast<std::size_t>(std::clamp(count, 0, kListSlots - 1)); ++slot)
        entries.push_back({upper_case(ListNames[slot]), std::move(ListNames[slot]), std::move(ListDescriptions[slot])});
    // std::string compares its characters as unsigned bytes: Ä (142) comes after Z.
    std::ranges::stable_sort(entries, std::less<>{}, &Entry::key);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        ListNames[k + 1] = std::move(entries[k].name);
        ListDescriptions[k + 1] = std::move(entries[k].description);
    }
}

void fill_list_from_pairs() {
    clear_list_tables();
    std::erase(LoadedText, '\n');
    // One pass over the text, field after field: a list of nothing but
    // bars (empty names, left out) costs no more than reading it once, and
    // the work ends with the last entry the tables can hold.
    const std::string& text = LoadedText;
    std::size_t bar = text.find('|');
    auto next_field = [&](int k) -> std::string {
        if (k > LoadedFieldCount || bar == std::string::npos) return "";
        const std::size_t end = text.find('|', bar + 1);
        if (end == std::string::npos) {
            bar = end;
            return "";
        }
        std::string field = text.substr(bar + 1, end - bar - 1);
        bar = end;
        return trim_blanks(field);
    };
    int count = 0;
    for (int k = 1; k <= LoadedFieldCount && bar != std::string::npos && count < kMaxListEntries; k += 2) {
        std::string name = upper_case(next_field(k));
        // A name without its description (an odd number of fields) gets "".
        std::string description = next_field(k + 1);
        // An empty name would end the list where it stands, and sorted to
        // the front it would hide every entry: such a pair is left out.
        if (name.empty()) continue;
        ++count;
        ListNames[static_cast<std::size_t>(count)] = std::move(name);
        ListDescriptions[static_cast<std::size_t>(count)] = std::move(description);
    }
    sort_list_entries(count);
}
