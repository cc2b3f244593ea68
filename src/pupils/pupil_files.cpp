#include "pupils/pupil_files.h"

#include "config/config.h"
#include "platform/file_guard.h"
#include "pupils/pupil_paths.h"
#include "screen/text.h"

namespace {

// Every pupil file is opened read/write (created when missing) and, in
// shared-folder mode, unlocked as a whole before it is closed.
void unlock_if_shared(const platform::OpenFile& file) {
    if (shared_folder_mode()) platform::unlock_file(file.handle());
}

}  // namespace

void create_error_list() {
    platform::OpenFile file(ErrorListPath, shared_folder_mode());
    platform::write_at(file.handle(), 0, "0   ");
    unlock_if_shared(file);
}

long read_error_list_count() {
    std::string header;
    {
        platform::OpenFile file(ErrorListPath, shared_folder_mode());
        header = platform::read_at(file.handle(), 0, 4);
        unlock_if_shared(file);
    }
    std::string digits;
    for (char c : header)
        if (c != ' ') digits += c;
    return static_cast<long>(text_value(digits));
}
