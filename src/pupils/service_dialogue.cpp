#include "pupils/service_dialogue.h"

#include "input/line_editor.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "pupils/short_names.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"

namespace {

constexpr std::size_t kNameLength = 8;
constexpr std::size_t kExplanationLength = 55;

// One field of the dialogue; false after ESC.
bool field(int row, int width, std::string& text, std::size_t longest) {
    edit_line(row, 26, width);
    if (last_key_is(kEscape)) return false;
    text = list_safe_text(EditText);
    trim_blanks(text);
    if (text.size() > longest) text.resize(longest);
    return true;
}

}  // namespace

std::string list_safe_text(std::string text) {
    for (char& c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '|') c = '/';
        else if (code < 32 || code == 127) c = ' ';
    }
    return text;
}

bool ask_new_entry(const std::string& title, NewEntry& entry) {
    open_window(10, 6, 2, 78);
    window_print_centered(0, title);
    window_print_at(2, 3, "DOS-Name eingeben  : _______");
    window_print_at(4, 3, "Erklärung eingeben : "_cp + std::string(50, '_'));
    show_hint_line(" ESC bricht ab - ENTER übernimmt"_cp);
    if (field(12, 8, entry.name, kNameLength) && field(14, 50, entry.explanation, kExplanationLength)) return true;
    close_window();
    return false;
}

bool usable_new_name(const std::string& name) {
    if (name.empty()) return true;
    // A list whose first line begins with "#" loses that line to the
    // loader, and a new entry always comes first.
    if (!is_short_name(name)) {
        message_box(short_name_rule());
        return false;
    }
    if (name[0] == '#') {
        message_box("Name ungültig: ein Name darf nicht mit # beginnen"_cp);
        return false;
    }
    return true;
}
