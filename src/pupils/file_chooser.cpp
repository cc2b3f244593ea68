#include "pupils/file_chooser.h"

#include <algorithm>
#include <vector>

#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "pupils/selection_list.h"
#include "pupils/text_loader.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "state/folders.h"
#include "state/login_results.h"

namespace {

// Fills the list tables with the matching files of folder, sorted by name;
// the description is the first line of a file that begins with "#".
void list_text_files(const std::string& folder, const std::string& mask) {
    clear_list_tables();
    open_window(0, 4, 0, 30);
    window_print_centered(2, "Lade Verzeichnis ...");
    SoughtFolder = folder;  // a missing class folder is named as such
    const std::vector<std::string> names = platform::list_folder(folder, mask);
    SoughtFolder.clear();
    // The list window takes no more than this; a longer list would leave
    // its end marker, slot 199, filled and show as empty.
    const int count = std::min(static_cast<int>(names.size()), kMaxListEntries);
    for (int k = 1; k <= count; ++k) {
        const std::string& name = names[static_cast<std::size_t>(k - 1)];
        const std::string line = read_description_line(folder + name);
        ListNames[static_cast<std::size_t>(k)] = name;
        ListDescriptions[static_cast<std::size_t>(k)] = !line.empty() && line[0] == '#' ? line.substr(1) : "";
    }
    close_window();
    sort_list_entries(count);
}

// The file's name as the folder spells it now; "" when it is gone. The
// name itself is the mask, so a renaming that only changed its case is
// still found.
std::string look_up_again(const std::string& folder, const std::string& name) {
    const std::vector<std::string> found = platform::list_folder(folder, name);
    for (const std::string& candidate : found)
        if (candidate == name) return candidate;
    for (const std::string& candidate : found)
        if (upper_case(candidate) == upper_case(name)) return candidate;
    return "";
}

}  // namespace

void choose_text_file(const std::string& mask) {
    const std::string folder = ProjectFolder + ClassFolder + "\\";
    for (;;) {
        list_text_files(folder, mask);
        show_hint_line("↓↑ wählen aus - ENTER übernimmt"_cp);
        choose_from_list(12, 50, "< ..." + ProjectPathPart + ClassFolder + "\\ >");
        if (SelectedName.empty() || last_key_is(kEscape)) {
            LoadPath = "00";
            return;
        }
        const std::string name = look_up_again(folder, SelectedName);
        if (name.empty()) continue;  // deleted meanwhile: list the folder again
        LoadName = name;
        LoadPath = folder + LoadName;
        load_text_file();
        platform::wait(1.0);
        return;
    }
}

bool refuse_text_file(const std::string& with_what, const std::string& where, const std::string& fault) {
    constexpr std::size_t kRoom = 58;  // columns 2 to 59 of the window
    const auto fit = [](const std::string& text, std::size_t room) {
        return text.size() <= room ? text : text.substr(0, room - 3) + "...";
    };
    const std::string says = " stimmt etwas nicht.";
    open_window(0, 10, 0, 62);
    if (with_what.size() + 1 + LoadName.size() + says.size() <= kRoom) {
        window_print_at(2, 2, with_what + " " + LoadName + says);
    } else {
        // A long name on a line of its own, cut to fit.
        window_print_at(2, 2, with_what + " " + fit(LoadName, kRoom - with_what.size() - 1));
        window_print_at(3, 2, says.substr(1));
    }
    window_print_at(4, 2, "Bitte sag deiner Lehrerin oder deinem Lehrer Bescheid.");
    if (!where.empty()) window_print_at(6, 2, fit(where, kRoom));
    window_print_at(7, 2, fit(fault, kRoom));
    read_key_with_hint("Beliebige Taste drücken"_cp);
    close_window();
    return ListEnd != 2;  // the list had more than the one entry
}
