#include <algorithm>
#include <string>

#include "dictation/dictation_module.h"
#include "dictation/dictation_state.h"
#include "dictation/run_dictation.h"
#include "dictation/show_part.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "pupils/log_writer.h"
#include "pupils/pupil_files.h"
#include "pupils/short_names.h"
#include "pupils/text_loader.h"
#include "screen/cells.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "state/colours.h"
#include "state/folders.h"
#include "state/location.h"
#include "state/pupil_paths.h"
#include "state/typing_position.h"

namespace {

// The completed parts written back where they stood when they were typed,
// without reading box, pauses or checks.
void rebuild_completed_parts(int done) {
    set_color(NormalFg, NormalBg);
    TypingRow = kFirstTypingRow;
    TypingColumn = kTypingIndent;
    for (int n = 1; n <= done; ++n) {
        CurrentPart = get_field(n);
        move_past_line_feeds();
        if (part_is_blank(CurrentPart)) continue;  // skipped when it was run
        print_at(TypingRow, TypingColumn, CurrentPart + " ");
        TypingColumn += static_cast<int>(CurrentPart.size()) + 1;
    }
}

bool has_control_character(const std::string& text) {
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

// The bookmark names a file below the data folder as the program writes
// it ("\projekte\KL2A\Klasse2\" and a file name): folders that are short
// names, no step up or aside, no control character, which the file layer
// would refuse at every offer of the bookmark.
bool plain_names(const std::string& folder, const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/:") != std::string::npos ||
        has_control_character(name))
        return false;
    if (folder.size() < 2 || folder.front() != '\\' || folder.back() != '\\') return false;
    for (std::size_t start = 1; start < folder.size();) {
        const std::size_t end = folder.find('\\', start);
        if (!is_short_name(folder.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

// Whether the dictation the bookmark names is there. A path the file layer
// refuses (a link out of the data folder among its folders) is no text
// the pupil can continue, just as a missing one.
bool text_is_there(const std::string& path) {
    try {
        return platform::file_exists(path);
    } catch (const platform::FileError& e) {
        if (e.number == platform::error::kAccessRefused) return false;
        throw;
    }
}

void forget_bookmark() {
    if (platform::file_exists(BookmarkPath)) platform::delete_file(BookmarkPath);
    BookmarkExists = 0;
}

// A bookmark that cannot be continued: the pupil is told why, the bookmark
// goes so that it is not offered again, and the log says so.
void drop_unusable_bookmark(const std::string& reason, const std::string& logged) {
    forget_bookmark();
    write_log_line(logged);
    constexpr int kWidth = 50;
    open_window(0, 7, 0, kWidth);
    // A name from a broken bookmark may be of any length: cut to the window.
    const std::string title = "Das Diktat " + LoadName;
    window_print_centered(2, title.substr(0, kWidth - 4));
    window_print_centered(3, reason);
    window_print_centered(5, "Es kann nicht weitergeschrieben werden.");
    wait_any_key();
    close_window();
    clear_work_screen();
    Location = "";
}

}  // namespace

void continue_dictation() {
    Location = "Weiterschreiben";
    DictationMode = kDictationMode;
    clear_work_screen();
    set_color(NormalFg, NormalBg);
    if (recover_error_list()) write_log_line("Kopie der Fehlerliste defekt, beiseitegelegt");

    LoadPath = BookmarkPath;
    load_text_file();
    DictationFolder = get_field(1);
    LoadName = get_field(2);
    const double done_value = text_value(get_field(3));
    // A count no text can reach stays too far when it is held in an int.
    constexpr double kFarBeyondAnyText = 1e9;
    const int done = !(done_value >= 0) ? -1 : static_cast<int>(std::min(done_value, kFarBeyondAnyText));

    // Each record of an unusable bookmark names the file as the bookmark does.
    const std::string named = DictationFolder + LoadName;
    if (LoadedFieldCount < 3 || !plain_names(DictationFolder, LoadName) || done < 0) {
        drop_unusable_bookmark("ist falsch vorgemerkt.", named + " kaputt");
        return;
    }
    LoadPath = DataFolder + named;
    // The loader would make a missing file empty; a bookmark whose text is
    // gone must not leave an empty dictation behind in the class folder.
    if (!text_is_there(LoadPath)) {
        drop_unusable_bookmark("gibt es nicht mehr.", named + " fehlt");
        return;
    }
    load_text_file();
    if (done > LoadedFieldCount) {
        drop_unusable_bookmark(LoadedFieldCount == 0 ? "hat keine Teile mehr."
                                                     : "hat nur noch " + counted(LoadedFieldCount, "Teil", "Teile") + ".",
                               named + " zu weit:" + number_text(done));
        return;
    }
    write_log_line(DictationFolder + LoadName + " - Pos:" + number_text(done));

    rebuild_completed_parts(done);
    ContinuedRun = 1;
    run_dictation(done + 1);
    Location = "";
}
