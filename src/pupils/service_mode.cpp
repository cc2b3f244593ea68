#include "pupils/service_mode.h"

#include "input/line_editor.h"
#include "menu/menu_bar.h"
#include "menu/menu_table.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "pupils/service_lockout.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "state/folders.h"
#include "state/settings.h"

std::string ServiceState = "aus";

namespace {

constexpr std::size_t kLongestNumber = 9;  // fits a long with hours and minutes added

// Digits of text from position, as a number.
long digits_at(const std::string& text, std::size_t position, std::size_t count) {
    long value = 0;
    for (std::size_t i = position; i < position + count && i < text.size(); ++i) value = value * 10 + (text[i] - '0');
    return value;
}

void switch_off() {
    ServiceState = "aus";
    set_service_menu(false);
    draw_menu_bar();
}

enum class Entry { Right, Wrong, None };

// The password window; Right when characters 2 and 3 of the entry are the
// code for the time the window shows. The field shows "*" for what is
// typed: one look at the screen must not give the code away. ESC and an
// empty entry try no code.
Entry code_entered() {
    const std::string time = platform::time_text();
    const std::string code = service_code(time, ServiceNumber);
    open_window(10, 6, 20, 40);
    window_print_centered(2, "Aktuelle Uhrzeit : " + time);
    window_print_centered(4, "####");
    show_hint_line(" Bitte Passwort eingeben - ENTER übernimmt"_cp);
    edit_secret(14, 38, 4);
    const Entry entry = EditText.empty()                                        ? Entry::None
                        : EditText.size() >= 3 && EditText.substr(1, 2) == code ? Entry::Right
                                                                                : Entry::Wrong;
    EditText.clear();  // what was typed is no longer needed anywhere
    return entry;
}

}  // namespace

bool is_service_number(const std::string& number) {
    if (number.empty() || number.size() > kLongestNumber) return false;
    for (char c : number)
        if (c < '0' || c > '9') return false;
    return true;
}

// Hours plus minutes plus the number, the last two digits: a rule a teacher
// works out in the head, kept as the teachers know it; what guards it is
// the starred entry and the refusal after three wrong codes.
std::string service_code(const std::string& time_text, const std::string& number) {
    const long sum = digits_at(time_text, 0, 2) + digits_at(time_text, 3, 2) + digits_at(number, 0, number.size());
    const long last_two = sum % 100;
    return std::string(1, static_cast<char>('0' + last_two / 10)) + static_cast<char>('0' + last_two % 10);
}

void toggle_service_mode() {
    if (ServiceState == "ein") {
        switch_off();
        return;
    }
    // Without a number of the teacher's own there is no code that only the
    // teacher knows, so service mode stays off.
    if (!is_service_number(ServiceNumber)) {
        message_box_with_hint("Keine Servicenummer: in timbo.cfg bei Einstellung 3 Ziffern eintragen!");
        return;
    }
    // The service functions change the lists and make folders below the
    // projects folder: from an account that may not, say so before
    // anything is typed, and change nothing.
    if (!platform::may_write(DataFolder + "\\projekte\\") && platform::folder_exists(DataFolder + "\\projekte\\")) {
        show_hint_line("Beliebige Taste drücken"_cp);
        message_window({"Die Listen können von diesem Zugang aus nicht geändert werden."_cp,
                        "Bitte mit dem Zugang der Lehrkraft am Computer anmelden."});
        show_hint_line(" ");
        return;
    }
    if (service_refused()) return;
    const Entry entry = code_entered();
    if (entry != Entry::None) note_service_code(entry == Entry::Right);
    if (entry == Entry::Right) {
        ServiceState = "ein";
        set_service_menu(true);
        draw_menu_bar();
    }
    close_window();
}
