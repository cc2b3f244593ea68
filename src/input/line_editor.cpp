#include "input/line_editor.h"

#include "input/keys.h"
#include "screen/cells.h"
#include "screen/text.h"

namespace {

// The limit and the mask hold for one field only, however it ends (an
// error trap or "Neuanmelden" may end it half-way).
struct FieldRules {
    FieldRules(std::size_t limit, bool masked) {
        EditLimit = limit;
        EditMasked = masked;
    }
    ~FieldRules() {
        EditLimit = 0;
        EditMasked = false;
    }
};

void edit_field(int row, int col, int width, std::size_t limit, bool masked, void (*on_f5)()) {
    const FieldRules rules(limit, masked);
    EditRow = row, EditCol = col, EditWidth = width;
    EditText.clear();
    EditEcho = 1;
    for (;;) {
        print_at(row, col, std::string(static_cast<std::size_t>(width), ' '));
        move_cursor(row, col);
        read_key();
        // The key that closed the log viewer was meant for the viewer.
        if (last_key_closed_log_viewer()) clear_key();
        if (LastKey == "F5" && on_f5 != nullptr) {
            on_f5();
            clear_key();
        }
        edit_apply_key();
        if (last_key_is(kEscape)) {
            EditText.clear();
            break;
        }
        if (last_key_is(kEnter) || last_key_is(kTab) || LastKey == "st" || LastKey == "un" || LastKey == "ob") break;
    }
    EditEcho = 0;
}

}  // namespace

void edit_line(int row, int col, int width, std::size_t limit, void (*on_f5)()) {
    edit_field(row, col, width, limit, false, on_f5);
}

void edit_secret(int row, int col, int width) { edit_field(row, col, width, static_cast<std::size_t>(width), true, nullptr); }

void edit_apply_key() {
    // An extended key the editor has no use for (Home, End, Delete, F3)
    // types nothing, though its name is a letter.
    if (LastKey.size() == 1 && !last_key_was_extended()) {
        if (is_typeable(static_cast<unsigned char>(LastKey[0]))) {
            // A full field takes no more: what it shows is what it holds.
            if (EditLimit == 0 || EditText.size() < EditLimit) EditText += LastKey;
            clear_key();
            return;
        }
    }
    if (last_key_is(kBackspace) && !EditText.empty()) {
        EditText.pop_back();
        print_at(EditRow, EditCol, right_part(shown_edit_text(), static_cast<std::size_t>(EditWidth)) + "  ");
        show_cursor(true);
    }
}
