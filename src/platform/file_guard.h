// An open file that is closed again however the work on it ends, so that a
// failure never leaves a handle (or a lock) behind.
#pragma once

#include <string>
#include <utility>

#include "platform/files.h"

namespace platform {

// Move-only: one owner closes the handle, whichever way the work ends.
class OpenFile {
public:
    OpenFile(const std::string& program_path, bool shared, Access access = Access::write)
        : handle_(open_file(program_path, shared, access)), shared_(shared) {}
    ~OpenFile() { close_quietly(); }
    OpenFile(OpenFile&& other) noexcept : handle_(std::exchange(other.handle_, 0)), shared_(other.shared_) {}
    OpenFile& operator=(OpenFile&& other) noexcept {
        if (this != &other) {
            close_quietly();
            handle_ = std::exchange(other.handle_, 0);
            shared_ = other.shared_;
        }
        return *this;
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    FileHandle handle() const { return handle_; }

    // A file opened shared is unlocked as a whole before it is closed, so
    // that no other workstation waits for a lock this one no longer needs.
    void unlock_if_shared() const {
        if (shared_) unlock_file(handle_);
    }

    // Closes now and reports a failure, where the work is done.
    void close() { close_file(std::exchange(handle_, 0)); }

    // Hands the open handle over to a keeper that closes it itself.
    FileHandle release() { return std::exchange(handle_, 0); }

private:
    void close_quietly() noexcept {
        if (handle_ == 0) return;
        try {
            close_file(std::exchange(handle_, 0));
        } catch (...) {
            // Closing after a failure: the first failure is the one reported;
            // closing also gives up any lock the file held.
        }
    }

    FileHandle handle_;
    bool shared_;
};

}  // namespace platform
