/*
 * Decides which names may be used and weeds the others out of the shared list tables. One set of
 * forbidden characters drives both the test and the text of the rule, so a change to it reaches
 * both. Refused names are shortened and stripped of control characters before a message shows
 * them.
 */
#include "pupils/short_names.h"

#include <string_view>

#include "platform/cp437.h"
#include "pupils/selection_list.h"
#include "screen/text.h"
#include "screen/windows.h"

namespace {

constexpr std::string_view kForbidden = " \"*+,./:;<=>?[\\]|";

// What a message may show of a refused name: no control characters, and
// short enough for the box.
std::string shown_name(const std::string& name) {
    std::string shown;
    for (unsigned char c : name) shown += c < 32 || c == 127 ? '?' : static_cast<char>(c);
    return shown.size() > 12 ? shown.substr(0, 12) + "..." : shown;
}

}  // namespace

bool is_short_name(const std::string& name) {
    if (name.empty() || name.size() > 8) return false;
    // Read as unsigned, or letters above 127 such as umlauts could turn negative and be refused as
    // control characters.
    for (unsigned char c : name)
        if (c < 32 || c == 127 || kForbidden.find(static_cast<char>(c)) != std::string_view::npos) return false;
    return true;
}

std::string short_name_rule() {
    std::string refused;
    for (char c : kForbidden)
        if (c != ' ') refused += c;
    return "Name ungültig: 1-8 Zeichen, ohne Leerzeichen und "_cp + refused;
}

void drop_unusable_names() {
    int kept = 1, dropped = 0;
    std::string first_dropped;
    for (int i = 1; i < kListSlots - 1; ++i) {
        if (ListNames[i].empty() && ListDescriptions[i].empty()) continue;
        if (!is_short_name(ListNames[i])) {
            if (dropped++ == 0) first_dropped = ListNames[i];
            continue;
        }
        // kept never exceeds i, so closing the gaps in place overwrites no entry still to be read:
        // with slot 2 refused, slot 3 moves to 2.
        ListNames[kept] = ListNames[i];
        ListDescriptions[kept] = ListDescriptions[i];
        ++kept;
    }
    for (int i = kept; i < kListSlots; ++i) ListNames[i].clear(), ListDescriptions[i].clear();
    if (dropped == 0) return;
    message_box_with_hint("Ungültiger Name übergangen: \""_cp + shown_name(first_dropped) + "\"" +
                          (dropped > 1 ? " und " + counted(dropped - 1, "weiterer", "weitere") : ""));
}
