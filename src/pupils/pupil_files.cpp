#include "pupils/pupil_files.h"

#include "config/config.h"
#include "platform/file_guard.h"
#include "pupils/pupil_paths.h"
#include "screen/text.h"

void create_error_list() {
    platform::OpenFile file(ErrorListPath, shared_folder_mode());
    platform::write_at(file.handle(), 0, "0   ");
    file.unlock_if_shared();
}

long read_error_list_count() {
    std::string header;
    {
        platform::OpenFile file(ErrorListPath, shared_folder_mode());
        header = platform::read_at(file.handle(), 0, 4);
        file.unlock_if_shared();
    }
    std::string digits;
    for (char c : header)
        if (c != ' ') digits += c;
    return static_cast<long>(text_value(digits));
}
