// Open files: the handle table, byte access at positions, whole-file locks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/file_internal.h"
#include "platform/files.h"

namespace platform {

namespace {

struct HandleSlot {
    int fd = -1;  // -1: the slot is free
    bool locked = false;
    std::string host_path;
};

// Handle h is slot h - 1, so no handle is 0.
std::vector<HandleSlot> g_files;

HandleSlot& slot_of(FileHandle handle) {
    if (handle < 1 || static_cast<std::size_t>(handle) > g_files.size() ||
        g_files[static_cast<std::size_t>(handle) - 1].fd < 0)
        throw FileError{error::kInternal, "no open file with handle " + std::to_string(handle)};
    return g_files[static_cast<std::size_t>(handle) - 1];
}

// Whole-file lock of the open file description (so that the lock belongs
// to the handle, not the process); classic process locks where the host
// lacks those. Waits; returns the errno of a failure, 0 on success.
int set_lock(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // to the end, however long the file grows
#ifdef F_OFD_SETLKW
    int command = F_OFD_SETLKW;
#else
    int command = F_SETLKW;
#endif
    while (::fcntl(fd, command, &lock) != 0) {
        if (errno == EINTR) continue;
#ifdef F_OFD_SETLKW
        if (errno == EINVAL && command == F_OFD_SETLKW) {
            command = F_SETLKW;
            continue;
        }
#endif
        return errno;
    }
    return 0;
}

}  // namespace

FileHandle open_file(const std::string& program_path, bool /*shared*/) {
    // Shared or not, the open asks for read and write access; there is no
    // fallback to weaker access, so the flag only matters to the caller's
    // use of lock_file.
    const std::string host = resolve(program_path);
    file_detail::injection_point("open", host);
    int fd;
    do {
        fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) file_detail::fail(errno, "open", host);
    std::size_t slot = 0;
    while (slot < g_files.size() && g_files[slot].fd >= 0) ++slot;
    if (slot == g_files.size()) g_files.emplace_back();
    g_files[slot] = HandleSlot{fd, false, host};
    return static_cast<FileHandle>(slot + 1);
}

void close_file(FileHandle handle) {
    HandleSlot& file = slot_of(handle);
    const int fd = file.fd;
    const std::string host = file.host_path;
    file = HandleSlot{};
    // Closing releases the lock of the handle's open file description.
    if (::close(fd) != 0 && errno != EINTR) file_detail::fail(errno, "close", host);
}

void close_all_files() {
    for (auto& file : g_files) {
        if (file.fd < 0) continue;
        if (file.locked) set_lock(file.fd, F_UNLCK);
        ::close(file.fd);
        file = HandleSlot{};
    }
}

std::int64_t file_length(FileHandle handle) {
    const HandleSlot& file = slot_of(handle);
    file_detail::injection_point("fstat", file.host_path);
    struct stat st;
    if (::fstat(file.fd, &st) != 0) file_detail::fail(errno, "fstat", file.host_path);
    return static_cast<std::int64_t>(st.st_size);
}

std::string read_at(FileHandle handle, std::int64_t position, std::size_t count) {
    const HandleSlot& file = slot_of(handle);
    file_detail::injection_point("read", file.host_path);
    if (position < 0) file_detail::fail(EINVAL, "read at a negative position in", file.host_path);
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(file.fd, bytes.data() + done, count - done, static_cast<off_t>(position) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            file_detail::fail(errno, "read", file.host_path);
        }
        if (n == 0) break;  // end of file
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void write_at(FileHandle handle, std::int64_t position, std::string_view bytes) {
    const HandleSlot& file = slot_of(handle);
    file_detail::injection_point("write", file.host_path);
    if (position < 0) file_detail::fail(EINVAL, "write at a negative position in", file.host_path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(file.fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(position) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            file_detail::fail(errno, "write", file.host_path);
        }
        if (n == 0) file_detail::fail(ENOSPC, "short write to", file.host_path);
        done += static_cast<std::size_t>(n);
    }
}

void lock_file(FileHandle handle) {
    HandleSlot& file = slot_of(handle);
    file_detail::injection_point("lock", file.host_path);
    if (const int e = set_lock(file.fd, F_WRLCK); e != 0) file_detail::fail(e, "lock", file.host_path);
    file.locked = true;
}

void unlock_file(FileHandle handle) {
    HandleSlot& file = slot_of(handle);
    file_detail::injection_point("unlock", file.host_path);
    if (const int e = set_lock(file.fd, F_UNLCK); e != 0) file_detail::fail(e, "unlock", file.host_path);
    file.locked = false;
}

}  // namespace platform
