#include "shell/program.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "arithmetic/arithmetic_state.h"
#include "arithmetic/times_table_tasks.h"
#include "cloze/cloze_state.h"
#include "config/config.h"
#include "dictation/dictation_state.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "menu/menu_bar.h"
#include "menu/menu_run.h"
#include "menu/menu_state.h"
#include "menu/menu_table.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "pupils/log_writer.h"
#include "pupils/pupils_state.h"
#include "pupils/selection_list.h"
#include "pupils/service_mode.h"
#include "pupils/text_loader.h"
#include "screen/cells.h"
#include "screen/lock_wait_note.h"
#include "screen/screen_images.h"
#include "screen/screen_state.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "shell/dispatch.h"
#include "shell/error_trap.h"
#include "shell/login_period.h"
#include "shell/logo.h"
#include "shell/program_hooks.h"
#include "shell/refusal_messages.h"
#include "state/colours.h"
#include "state/folders.h"
#include "state/location.h"
#include "state/login_results.h"
#include "state/program_state.h"
#include "state/pupil_paths.h"
#include "state/typing_position.h"

namespace {

// Start-up up to the restart point.
void start_up() {
    // The timers count from here until the login sets them again, also when
    // a failure in between skips the rest of the start-up.
    ActivityStart = WaitStart = whole_seconds_now();
    WindowFrame = 1;
    WindowShadow = 1;
    WindowsOpened = 0;
    save_screen();  // image 01: the screen found at start, restored at the end
    build_menu_table();

    clear_screen();  // in the colours in force at start
    print_at(1, 1, "Lade TIMBO ...");
    move_cursor(2, 1);
    platform::wait(1.0);

    // A file another workstation holds locked is waited for with a note.
    platform::set_lock_wait_note(show_lock_wait_note);
    StartFolder = platform::current_folder();
    DataFolder = StartFolder;
    platform::allow_root(StartFolder);
}

void allow_only_start_and_data_folder() {
    platform::clear_roots();
    platform::allow_root(StartFolder);
    platform::allow_root(DataFolder);
}

// A data folder on a file system mounted read-only (a share mounted so by
// mistake): no pupil could save anything, so the program says so and ends.
[[noreturn]] void end_on_read_only_data_folder() {
    show_hint_line("Beliebige Taste drücken"_cp);
    // The folder as the teacher knows it on this computer: "/srv/timbo".
    std::string folder = DataFolder.substr(DataFolder.size() >= 2 && DataFolder[1] == ':' ? 2 : 0);
    std::replace(folder.begin(), folder.end(), '\\', '/');
    message_window({"Der Datenordner ist schreibgeschützt:"_cp, shown_path(folder),
                    "Hier kann TIMBO nichts speichern und wird beendet."_cp,
                    "Die Lehrkraft kann den Ordner mit Schreibrecht freigeben."_cp});
    close_all_windows();
    throw ProgramEnded{1};
}

// Start-up from the restart point of "Neuanmelden" to the main loop.
void start_login() {
    ServiceState = "ein";
    toggle_service_mode();  // switches service mode off
    allow_only_start_and_data_folder();  // the configuration is read from the data folder
    read_config();
    if (!NetworkFolder.empty()) DataFolder = data_folder_for(NetworkFolder);
    // A shared folder that an earlier login's configuration named is no
    // longer allowed: only the start folder and this login's data folder.
    allow_only_start_and_data_folder();
    apply_colour_scheme();
    ActivityStart = WaitStart = whole_seconds_now();
    init_screen();
    if (platform::read_only_file_system(DataFolder)) end_on_read_only_data_folder();
    show_logo_screen();

    reset_line_editor();
    TypingRow = 3;
    TypingColumn = HintIndent;
    PupilName.clear();
    Location.clear();
    LoggingActive = 0;

    start_login_period();
}

// One pass of the main loop; the error trap comes back to its first step.
void main_loop_pass() {
    platform::close_all_files();
    clear_work_screen();
    draw_menu_bar();
    CurrentMenu = RememberedMenu = 1;
    read_key_with_hint("ESC aktiviert Menü"_cp);
    if (!last_key_is(kEscape)) return;
    run_menu_bar();
    ActivityStart = whole_seconds_now();
    dispatch_menu_code();
}

}  // namespace

void restart_login() {
    clear_work_screen();
    draw_menu_bar();
    throw RestartLogin{};
}

void quit_program() { quit_program(0); }

void quit_program(int status) {
    // The program never leaves its start folder, so there is nothing to
    // change back to before the title window.
    show_title_window();
    close_all_windows();
    throw ProgramEnded{status};
}

int run_program() {
    install_program_hooks();
    enum class Next { StartUp, RestartPoint, MainLoop };
    Next next = Next::StartUp;
    for (;;) {
        // The trap is outside the try: a failure while it shows its
        // message is not trapped again and ends the program. A failure
        // during start-up skips the rest of it.
        int error_number = 0;
        std::optional<platform::FileError> file_failure;
        try {
            const Next from = next;
            next = Next::MainLoop;
            if (from == Next::StartUp) start_up();
            if (from != Next::MainLoop) start_login();
            for (;;) main_loop_pass();
        } catch (const RestartLogin&) {
            next = Next::RestartPoint;
        } catch (const ProgramEnded& ended) {
            return ended.status;
        } catch (const platform::FileError& failure) {
            file_failure = failure;
        } catch (const std::exception& fault) {
            error_number = internal_error_number(fault);
        }
        if (file_failure)
            error_trap(*file_failure);
        else if (error_number != 0)
            error_trap(error_number);
    }
}

// Each folder that keeps state between calls resets all of its own.
void reset_program_state() {
    install_program_hooks();
    platform::video() = platform::Video{};
    reset_state();
    reset_screen_state();
    reset_key_reader();
    reset_menu_state();
    reset_pupils_state();
    reset_arithmetic_state();
    reset_dictation_state();
    reset_cloze_state();
}
