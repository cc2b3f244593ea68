#include "pupils/pupil_files.h"

#include <algorithm>
#include <optional>

#include "platform/file_guard.h"
#include "platform/files.h"
#include "pupils/list_lock.h"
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
    if (const std::string list = platform::read_file(ErrorListPath, shared_folder_mode());
        error_list_entries(list) == count_in_header(list))
        return count_in_header(list);
    // Read again under the list's lock: an entry another workstation
    // appends meanwhile is not lost by the replace.
    const ListLock lock(ErrorListPath);
    const std::string list = platform::read_file(ErrorListPath, shared_folder_mode());
    const long count = count_in_header(list);
    const long entries = error_list_entries(list);
    if (entries == count) return count;
    platform::replace_file(ErrorListPath, fit_width(std::to_string(entries), 4) + (list.size() > 4 ? list.substr(4) : ""));
    return entries;
}

long append_error_list_entry(const std::string& part) {
    // The list's lock keeps the entry out of a drill's start or end that
    // replaces the list meanwhile; the file's own lock (shared mode) is the
    // one that workstations with an older program take.
    const ListLock lock(ErrorListPath);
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

namespace {

// The copy the running drill holds locked; 0: no drill runs here. After
// the error trap the main loop has closed it (which let the lock go).
platform::FileHandle g_drill_copy = 0;

// No error list the program writes comes near this (9999 entries of a
// dictation part each); a copy beyond it is not read on.
constexpr std::size_t kLargestList = 4 * 1024 * 1024;

std::string aside_path() {
    const std::size_t dot = ErrorListPath.rfind('.');
    return ErrorListPath.substr(0, dot) + ".defekt";
}

// The entries of a list as the drill reads them: what stands between the
// bars after the count, without the line end in front.
std::vector<std::string> entries_of(const std::string& list) {
    std::vector<std::string> entries;
    std::size_t at = std::min<std::size_t>(4, list.size());
    for (std::size_t bar = list.find('|', at); bar != std::string::npos; bar = list.find('|', at)) {
        std::string entry = list.substr(at, bar - at);
        if (entry.starts_with("\r\n")) entry.erase(0, 2);
        entries.push_back(std::move(entry));
        at = bar + 1;
    }
    return entries;
}

std::string list_of(const std::vector<std::string>& entries) {
    std::string list = fit_width(std::to_string(entries.size()), 4);
    for (const std::string& entry : entries) list += "\r\n" + entry + "|";
    return list;
}

// As the program writes it: the count, then CR LF, the part and "|" per
// entry, nothing after the last one, the count equal to the entries.
bool well_formed(const std::string& list) {
    if (list.size() < 4 || list.size() > kLargestList) return false;
    const std::string header = list.substr(0, 4);
    const std::size_t digits = header.find_first_not_of("0123456789");
    if (digits == 0 || (digits != std::string::npos && header.find_first_not_of(' ', digits) != std::string::npos)) return false;
    const std::vector<std::string> entries = entries_of(list);
    return list_of(entries) == list;
}

// `entries` without one of each of `taken` (compared as they stand).
std::vector<std::string> without(std::vector<std::string> entries, const std::vector<std::string>& taken) {
    for (const std::string& t : taken)
        if (const auto it = std::ranges::find(entries, t); it != entries.end()) entries.erase(it);
    return entries;
}

// The list `base` (bytes as they were) with the entries in `added` after
// its own; `base` byte for byte when nothing was added.
std::string merged(const std::string& base, const std::vector<std::string>& added) {
    if (added.empty()) return base;
    std::vector<std::string> entries = entries_of(base);
    entries.insert(entries.end(), added.begin(), added.end());
    return list_of(entries);
}

std::string read_whole(platform::FileHandle handle) {
    const auto length = static_cast<std::size_t>(std::max<std::int64_t>(0, platform::file_length(handle)));
    return platform::read_at(handle, 0, std::min(length, kLargestList + 1));
}

// Under the list's lock, with the copy's lock taken (its drill is gone):
// the copy's list again, with what was recorded since; or, for a copy that
// is no list, the copy kept aside. True when put aside.
bool merge_back(platform::FileHandle copy) {
    const std::string saved = read_whole(copy);
    const bool broken = !well_formed(saved);
    if (broken) {
        platform::replace_file(aside_path(), saved);
    } else {
        const std::string list = platform::read_file(ErrorListPath, shared_folder_mode());
        // The parts the drill had recorded as wrong again are in the copy
        // already; what else stands in the list came from elsewhere.
        platform::replace_file(ErrorListPath, merged(saved, without(entries_of(list), entries_of(saved))));
    }
    platform::delete_file(error_list_copy_path());
    return broken;
}

// The copy, opened only when it is there.
std::optional<platform::OpenFile> open_copy() {
    if (!platform::file_exists(error_list_copy_path())) return std::nullopt;
    return platform::OpenFile(error_list_copy_path(), false);
}

}  // namespace

bool recover_error_list() {
    if (!platform::file_exists(error_list_copy_path())) return false;
    const ListLock lock(ErrorListPath);
    std::optional<platform::OpenFile> copy = open_copy();
    if (!copy) return false;
    // Held: a drill of this pupil runs on another workstation.
    const bool put_aside = platform::try_lock_file(copy->handle()) && merge_back(copy->handle());
    copy->close();
    return put_aside;
}

DrillStart begin_error_list_drill(std::string& saved_list) {
    const ListLock lock(ErrorListPath);
    if (std::optional<platform::OpenFile> left = open_copy()) {
        if (!platform::try_lock_file(left->handle())) {
            left->close();
            return DrillStart::Busy;
        }
        merge_back(left->handle());
        left->close();
    }
    saved_list = platform::read_file(ErrorListPath, shared_folder_mode());
    if (entries_of(saved_list).empty()) return DrillStart::Empty;
    // The copy is on disk, and locked, before the list is emptied; no
    // other workstation looks at it before the list's lock is let go.
    platform::replace_file(error_list_copy_path(), saved_list);
    platform::OpenFile copy(error_list_copy_path(), false);
    if (!platform::try_lock_file(copy.handle()))
        throw platform::FileError{platform::error::kAccessRefused, "lock of a new error list copy held"};
    platform::replace_file(ErrorListPath, "0   ");
    g_drill_copy = copy.release();
    return DrillStart::Started;
}

namespace {

// The copy goes while the drill still holds it, then its lock with it.
void drop_drill_copy() {
    platform::delete_file(error_list_copy_path());
    const platform::FileHandle copy = g_drill_copy;
    g_drill_copy = 0;
    if (copy != 0) platform::close_file(copy);
}

}  // namespace

void finish_error_list_drill() {
    const ListLock lock(ErrorListPath);
    drop_drill_copy();
}

void stop_error_list_drill(const std::string& saved_list, const std::vector<std::string>& recorded) {
    const ListLock lock(ErrorListPath);
    const std::string list = platform::read_file(ErrorListPath, shared_folder_mode());
    platform::replace_file(ErrorListPath, merged(saved_list, without(entries_of(list), recorded)));
    drop_drill_copy();
}
