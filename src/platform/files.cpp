// Whole files and folders: existence, deleting, making folders, reading a
// whole file and replacing one so that a failure leaves the old one whole.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_internal.h"

namespace platform {

namespace {

// Host stat of a program path; nothing when the entry is missing.
std::optional<struct stat> stat_of(const std::string& program_path) {
    const std::string host = resolve(program_path);
    file_detail::injection_point("stat", host);
    struct stat st;
    if (::stat(host.c_str(), &st) == 0) return st;
    if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG) return std::nullopt;
    file_detail::fail(errno, "stat", host);
}

// Closes a handle when a read fails half-way.
struct HandleGuard {
    FileHandle handle;
    bool shared;
    ~HandleGuard() {
        if (handle == 0) return;
        try {
            if (shared) unlock_file(handle);
        } catch (const FileError&) {
        }
        try {
            close_file(handle);
        } catch (const FileError&) {
        }
    }
};

void write_all(int fd, std::string_view bytes, const std::string& host) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            file_detail::fail(errno, "write", host);
        }
        if (n == 0) file_detail::fail(ENOSPC, "short write to", host);
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

bool file_exists(const std::string& program_path) {
    const auto st = stat_of(program_path);
    return st && !S_ISDIR(st->st_mode);
}

bool folder_exists(const std::string& program_path) {
    const auto st = stat_of(program_path);
    return st && S_ISDIR(st->st_mode);
}

void delete_file(const std::string& program_path) {
    const std::string host = resolve(program_path);
    file_detail::injection_point("delete", host);
    if (::unlink(host.c_str()) != 0) file_detail::fail(errno, "delete", host);
}

void make_folder(const std::string& program_path) {
    const std::string host = resolve(program_path);
    file_detail::injection_point("mkdir", host);
    if (::mkdir(host.c_str(), 0777) == 0) return;
    const int e = errno;
    struct stat st;
    if (e == EEXIST && ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
    file_detail::fail(e, "mkdir", host);
}

std::string read_file(const std::string& program_path, bool shared) {
    HandleGuard guard{open_file(program_path, shared), false};
    if (shared) {
        lock_file(guard.handle);
        guard.shared = true;
    }
    std::string content;
    for (;;) {  // to the end, even when the file grows while it is read
        const std::string chunk = read_at(guard.handle, static_cast<std::int64_t>(content.size()), 65536);
        if (chunk.empty()) break;
        content += chunk;
    }
    if (shared) {
        guard.shared = false;
        unlock_file(guard.handle);
    }
    const FileHandle handle = guard.handle;
    guard.handle = 0;
    close_file(handle);
    return content;
}

void replace_file(const std::string& program_path, std::string_view content) {
    const std::string host = resolve(program_path);
    if (host.back() == '/') file_detail::fail(EISDIR, "replace", host);
    const std::size_t slash = host.rfind('/');
    const std::string folder = slash == 0 ? "/" : host.substr(0, slash);
    const std::string name = host.substr(slash + 1);

    // A hidden name in the same folder, so that the rename stays on one
    // file system and the listing never shows it.
    static unsigned counter = 0;
    const std::string stem = (folder == "/" ? "" : folder) + "/." + name + ".tmp-" + std::to_string(::getpid()) + "-";
    std::string temp;
    file_detail::injection_point("create", stem);
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = stem + std::to_string(++counter);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && !(errno == EINTR || (errno == EEXIST && attempt < 100))) file_detail::fail(errno, "create", temp);
    }
    try {
        write_all(fd, content, temp);
        struct stat old;
        if (::stat(host.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
        if (::fsync(fd) != 0) file_detail::fail(errno, "fsync", temp);
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0 && errno != EINTR) file_detail::fail(errno, "close", temp);
        if (::rename(temp.c_str(), host.c_str()) != 0) file_detail::fail(errno, "rename to " + host + ":", temp);
    } catch (const FileError&) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // The new name is only durable once the folder is on disk as well.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace platform
