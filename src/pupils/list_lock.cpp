#include "pupils/list_lock.h"

#include "screen/text.h"

std::string lock_path_of(const std::string& list_path) {
    const std::size_t last = list_path.find_last_of('\\');
    const std::size_t dot = list_path.rfind('.');
    if (dot != std::string::npos && (last == std::string::npos || dot > last) &&
        upper_case(list_path.substr(dot)) == ".DAT")
        return list_path.substr(0, dot) + ".lck";
    return list_path + ".lck";
}

ListLock::ListLock(const std::string& list_path) : handle_(platform::open_file(lock_path_of(list_path), false)) {
    try {
        platform::lock_file(handle_);
    } catch (...) {
        try {
            platform::close_file(handle_);
        } catch (...) {
            // The failure to lock is the one reported.
        }
        throw;
    }
}

ListLock::~ListLock() {
    // Closing lets the lock go: an unlock of its own could only fail
    // unseen, in the middle of the work it guarded.
    try {
        platform::close_file(handle_);
    } catch (...) {
        // A failure while the list work unwinds: that one is reported.
    }
}
