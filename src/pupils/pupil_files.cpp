#include "pupils/pupil_files.h"

#include <algorithm>

#include "platform/file_guard.h"
#include "platform/files.h"
#include "screen/text.h"
#include "state/pupil_paths.h"
#include "state/settings.h"

void create_error_list() {
    platform::OpenFile file(ErrorListPath, shared_folder_mode());
    platform::write_at(file.handle(), 0, "0   ");
    file.unlock_if_shared();
}

namespace {

// The value of the count bytes, blanks removed; 0 when they hold no number.
long count_in_header(const std::string& header) {
    std::string digits;
    for (char c : header.substr(0, 4))
        if (c != ' ') digits += c;
    return static_cast<long>(text_value(digits));
}

}  // namespace

long read_error_list_count() {
    std::string header;
    {
        platform::OpenFile file(ErrorListPath, shared_folder_mode(), platform::Access::read);
        header = platform::read_at(file.handle(), 0, 4);
        file.unlock_if_shared();
    }
    return count_in_header(header);
}

long error_list_entries(const std::string& list) {
    if (list.size() <= 6) return 0;
    return static_cast<long>(std::count(list.begin() + 6, list.end(), '|'));
}

long make_error_list_count_agree() {
    const std::string list = platform::read_file(ErrorListPath, shared_folder_mode());
    const long count = count_in_header(list);
    const long entries = error_list_entries(list);
    if (entries == count) return count;
    platform::replace_file(ErrorListPath, fit_width(std::to_string(entries), 4) + (list.size() > 4 ? list.substr(4) : ""));
    return entries;
}

long append_error_list_entry(const std::string& part) {
    const bool shared = shared_folder_mode();
    platform::OpenFile file(ErrorListPath, shared);
    // Finding the end, writing the entry and raising the count are one step:
    // another workstation waits until the count matches the entries again.
    if (shared) platform::lock_file(file.handle());
    std::int64_t end = platform::file_length(file.handle());
    if (end < 4) {
        // A list without its count (made empty by an open): the entries
        // start after the four bytes of the count.
        platform::write_at(file.handle(), 0, "0   ");
        end = 4;
    }
    platform::write_at(file.handle(), end, "\r\n" + part + "|");
    const long count = count_in_header(platform::read_at(file.handle(), 0, 4)) + 1;
    platform::write_at(file.handle(), 0, fit_width(std::to_string(count), 4));
    file.unlock_if_shared();
    return count;
}

std::string error_list_copy_path() {
    // NAME.der -> NAME.alt, beside the list in the pupil folder.
    const std::size_t dot = ErrorListPath.rfind('.');
    return ErrorListPath.substr(0, dot) + ".alt";
}

void empty_error_list_for_drill(const std::string& saved_list) {
    // The copy is on disk before the list is emptied.
    platform::replace_file(error_list_copy_path(), saved_list);
    platform::replace_file(ErrorListPath, "0   ");
}

void drop_error_list_copy() {
    const std::string copy = error_list_copy_path();
    // Another workstation's login may have put the copy back already.
    if (platform::file_exists(copy)) platform::delete_file(copy);
}

void give_back_error_list(const std::string& saved_list) {
    platform::replace_file(ErrorListPath, saved_list);
    drop_error_list_copy();
}

void recover_error_list() {
    const std::string copy = error_list_copy_path();
    if (!platform::file_exists(copy)) return;
    give_back_error_list(platform::read_file(copy, shared_folder_mode()));
}
