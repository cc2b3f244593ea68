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

std::vector<ListPair> read_list_pairs(const std::string& text, int field_count, std::size_t most) {
    // One pass over the text, field after field: a list of nothing but
    // bars (empty names, left out) costs no more than reading it once.
    // Line feeds carry no meaning in a field; the offsets count them.
    std::vector<ListPair> pairs;
    std::size_t bar = text.find('|');
    std::size_t field_start = 0;
    auto next_field = [&](int k) -> std::string {
        if (k > field_count || bar == std::string::npos) return "";
        const std::size_t end = text.find('|', bar + 1);
        if (end == std::string::npos) {
            bar = end;
            return "";
        }
        field_start = bar + 1;
        std::string field = text.substr(bar + 1, end - bar - 1);
        bar = end;
        std::erase(field, '\n');
        return trim_blanks(field);
    };
    for (int k = 1; k <= field_count && bar != std::string::npos && pairs.size() < most; k += 2) {
        ListPair pair;
        pair.name = upper_case(next_field(k));
        pair.name_offset = field_start;
        // A name without its description (an odd number of fields) gets "".
        pair.description = next_field(k + 1);
        // An empty name would end the list where it stands, and sorted to
        // the front it would hide every entry: such a pair is left out.
        if (pair.name.empty()) continue;
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

void sort_list_pairs(std::vector<ListPair>& pairs) {
    // std::string compares its characters as unsigned bytes: Ä (142) comes after Z.
    std::ranges::stable_sort(pairs, std::less<>{}, [](const ListPair& p) { return upper_case(p.name); });
}

void fill_list_from_pairs() {
    clear_list_tables();
    // The tables hold the first entries of the file; the rest is not read.
    std::vector<ListPair> pairs = read_list_pairs(LoadedText, LoadedFieldCount, kMaxListEntries);
    std::erase(LoadedText, '\n');
    sort_list_pairs(pairs);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        ListNames[k + 1] = std::move(pairs[k].name);
        ListDescriptions[k + 1] = std::move(pairs[k].description);
    }
}
