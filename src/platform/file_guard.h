// An open file that is closed again however the work on it ends, so that a
// failure never leaves a handle (or a lock) behind.
#pragma once

#include <string>

#include "platform/files.h"

namespace platform {

class OpenFile {
public:
    OpenFile(const std::string& program_path, bool shared)
        : handle_(open_file(program_path, shared)) {}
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

private:
    FileHandle handle_;
};

}  // namespace platform
