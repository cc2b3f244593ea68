#include "pupils/log_viewer.h"

#include <cstdint>

#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/file_guard.h"
#include "platform/platform.h"
#include "screen/windows.h"
#include "screen/work_screen.h"
#include "state/colours.h"
#include "state/pupil_paths.h"
#include "state/settings.h"

namespace {

constexpr std::int64_t kRecordBytes = 77;  // 75 characters of text, CR LF
constexpr std::size_t kTextBytes = 75;
constexpr std::int64_t kShownRecords = 20;
constexpr int kLastWindowLine = 21;

// The viewer covers nearly the whole screen; a shadow would only hide the
// hint line under it.
void open_window_without_shadow(int top, int height, int left, int width) {
    struct ShadowBack {
        ~ShadowBack() { WindowShadow = 1; }
    } shadow_back;
    WindowShadow = 0;
    open_window(top, height, left, width);
}

void show_log_records() {
    const bool shared = shared_folder_mode();
    platform::OpenFile file(LogFilePath, shared, platform::Access::read);
    // Under the lock no other workstation appends while the end is found
    // and the records before it are read.
    if (shared) platform::lock_file(file.handle());
    const std::int64_t length = platform::file_length(file.handle());
    // A file that is not made of whole records (written by other means)
    // is cut into 77-byte slices from the same start all the same.
    std::int64_t position = length < kShownRecords * kRecordBytes ? 0 : length - kShownRecords * kRecordBytes;
    for (int line = 1; line <= kLastWindowLine; ++line) {
        const std::string record = platform::read_at(file.handle(), position, static_cast<std::size_t>(kRecordBytes));
        window_print_at(line, 2, record.substr(0, kTextBytes));
        position += kRecordBytes;
        if (length - position < kRecordBytes) break;
    }
    file.unlock_if_shared();
}

}  // namespace

void show_log() {
    if (PupilName.empty()) return;
    // The colours of whatever waited for the key (a gap field's own) are
    // those it goes on drawing with.
    const int fg = current_fg(), bg = current_bg();
    open_window_without_shadow(2, 22, 2, 80);
    window_print_centered(0, "< Logfile von " + PupilName + " >");
    show_log_records();

    show_hint_line("Beliebige Taste drücken"_cp);
    read_fresh_key_with_clock();
    // F2 closes the viewer and is used up by that; any other key goes on
    // to whoever was waiting, as it came from the keyboard.
    if (LastKey == std::string{'\0', static_cast<char>(platform::scan::kF2)}) LastKey.clear();
    close_window();
    set_color(fg, bg);
}
