#include "shell/program_hooks.h"

#include "cloze/gap_entries.h"
#include "input/key_reader_hooks.h"
#include "input/keys.h"
#include "menu/menu_bar.h"
#include "pupils/log_viewer.h"
#include "pupils/log_writer.h"
#include "screen/screen_hooks.h"

void install_program_hooks() {
    KeyReaderHooks.open_log_viewer = show_log;                       // F2, wherever a key is read
    KeyReaderHooks.write_pause_note = write_log_line;                // the pause note in the log
    KeyReaderHooks.stored_entry_first_char = current_gap_entry_first_char;
    ScreenHooks.draw_menu_bar = draw_menu_bar;                       // clear_work_screen, init_screen
    ScreenHooks.wait_for_key = read_fresh_key;                       // message_box
}
