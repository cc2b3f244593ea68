// An open file that is closed again however the work on it ends, so that a
// failure never leaves a handle (or a lock) behind.
#pragma once

#include <string>

#include "platform/files.h"

namespace platform {

class OpenFile {
public:
    OpenFile(const std::string& program_path, bool shared, Access access = Access::write)
        : handle_(open_file(program_path, shared, access)), shared_(shared) {}
    ~OpenFile() {
        try {
            close_file(handle_);
        } catch (...) {
            // Closing after a failure: the first failure is the one reported.
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    FileHandle handle() const { return handle_; }

    // A file opened shared is unlocked as a whole before it is closed, so
    // that no other workstation waits for a lock this one no longer needs.
    void unlock_if_shared() const {
        if (shared_) unlock_file(handle_);
    }

private:
    FileHandle handle_;
    bool shared_;
};

}  // namespace platform
