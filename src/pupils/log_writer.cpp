#include "pupils/log_writer.h"

#include "platform/file_guard.h"
#include "platform/platform.h"
#include "screen/text.h"
#include "state/location.h"
#include "state/pupil_paths.h"
#include "state/settings.h"

std::string log_record_text(const std::string& time, const std::string& location, const std::string& text) {
    return fit_width(time + "  " + fit_width(location, kLogLocationWidth) + "  " + text, kLogTextWidth);
}

void append_to_file(const std::string& program_path, const std::string& bytes) {
    const bool shared = shared_folder_mode();
    platform::OpenFile file(program_path, shared);
    // The kernel puts the record at the end in one write; opened shared,
    // the append also holds the lock, which network file systems need.
    platform::append_file(file.handle(), bytes);
    file.unlock_if_shared();
}

void write_log_line(const std::string& text) {
    if (LoggingActive == 0) return;
    append_to_file(LogFilePath, log_record_text(platform::time_text(), Location, text) + "\r\n");
}

void append_login_separator() {
    // Nobody logged in: there is no log to separate.
    if (LogFilePath.empty()) return;
    append_to_file(LogFilePath,
                   (platform::date_text() + "  " + std::string(kLogTextWidth, kLogSeparatorMark)).substr(0, kLogTextWidth) + "\r\n");
}
