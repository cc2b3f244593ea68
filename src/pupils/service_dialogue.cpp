/*
 * Asks for a new entry's name and explanation in one window and checks what was typed. The window
 * must be opened before either field is asked for, and it stays open between them; ESC in a field
 * closes it, so the caller must not close it again after false. Both fields run through the same
 * cleaning before they reach the entry.
 */
#include "pupils/service_dialogue.h"

#include "input/keys.h"
#include "input/line_editor.h"
#include "platform/cp437.h"
#include "pupils/short_names.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"

namespace {

constexpr std::size_t kNameLength = 8;
constexpr std::size_t kExplanationLength = 55;

// One field of the dialogue; false after ESC, with the window closed.
bool field(int row, int width, std::size_t limit, std::string& text, std::size_t longest) {
    edit_line(row, 26, width, limit);
    if (last_key_is(kEscape)) {
        close_window();
        return false;
    }
    // Control characters turn into blanks here, so trimming has to follow to remove those at the
    // ends.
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

void open_new_entry_dialogue(const std::string& title) {
    open_window(10, 6, 2, 78);
    window_print_centered(0, title);
    window_print_at(2, 3, "DOS-Name eingeben  : _______");
    window_print_at(4, 3, "Erklärung eingeben : "_cp + std::string(50, '_'));
    show_hint_line(" ESC bricht ab - ENTER übernimmt"_cp);
}

bool ask_new_name(NewEntry& entry) { return field(12, 8, kNameLength, entry.name, kNameLength); }

bool ask_explanation(NewEntry& entry) {
    show_hint_line(" ESC bricht ab - ENTER übernimmt"_cp);
    return field(14, 50, 0, entry.explanation, kExplanationLength);
}

bool usable_new_name(const std::string& name) {
    // Tested before the general rule, which refuses an empty name too and would hide this more
    // exact message.
    if (name.empty()) {
        message_box("Bitte einen Namen eingeben: das Feld ist leer!");
        return false;
    }
    if (!is_short_name(name)) {
        message_box(short_name_rule());
        return false;
    }
    // A list whose first line begins with "#" loses that line to the
    // loader, and a new entry always comes first.
    if (name[0] == '#') {
        message_box("Name ungültig: ein Name darf nicht mit # beginnen"_cp);
        return false;
    }
    return true;
}

bool answered_yes(const std::string& line1, const std::string& line2, const std::string& question) {
    open_window(9, 8, 0, 78);
    window_print_centered(2, line1);
    window_print_centered(3, line2);
    window_print_centered(5, question);
    show_hint_line(" [J] oder [N] drücken"_cp);
    read_key();
    close_window();
    show_hint_line(" ");
    // A small j counts as well; any other key, ESC included, means no.
    return upper_case(LastKey) == "J";
}
