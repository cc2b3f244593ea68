// Whole files and folders: existence, deleting, making folders, reading a
// whole file and replacing one so that a failure leaves the old one whole.
// Every path goes through the walk of file_paths.cpp, so each of them ends
// inside the allowed folders.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_guard.h"
#include "platform/file_internal.h"

namespace platform {

namespace {

using file_detail::Located;

// What a program path names, after the links at its end; nothing when it
// does not exist (a missing folder on the way included).
std::optional<struct stat> stat_of(const std::string& program_path) {
    const Located found = file_detail::locate(program_path);
    file_detail::injection_point("stat", found.text);
    if (found.broken != 0 || !found.target_stat) return std::nullopt;
    // "NAME\" asks for a folder: a file of that name is no answer.
    if (found.names_folder && !S_ISDIR(found.target_stat->st_mode)) return std::nullopt;
    return found.target_stat;
}

// Everything from the start to the end, even when the file grows while it
// is read.
std::string read_to_end(FileHandle handle) {
    std::string content;
    for (;;) {
        const std::string chunk = read_at(handle, static_cast<std::int64_t>(content.size()), 65536);
        if (chunk.empty()) break;
        content += chunk;
    }
    return content;
}

void write_all(int fd, std::string_view bytes, const std::string& host) {
    const auto written = file_detail::write_fully(bytes, [fd](const char* data, std::size_t count, std::size_t) {
        return static_cast<long>(::write(fd, data, count));
    });
    if (written.host_errno != 0) file_detail::fail(written.host_errno, "write", host);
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
    const Located found = file_detail::locate(program_path);
    file_detail::injection_point("delete", found.text, Refusal::delete_refused, program_path);
    if (found.broken != 0) file_detail::fail(found.broken, "delete", found.text);
    if (!found.target_stat) file_detail::fail(ENOENT, "delete", found.text);
    if (found.entry.name.empty() || S_ISDIR(found.target_stat->st_mode)) file_detail::fail(EISDIR, "delete", found.text);
    // A link is removed itself: its name is what the program deletes, and
    // what it leads to (inside, as the walk made sure) stays.
    if (::unlinkat(found.entry.folder.get(), found.entry.name.c_str(), 0) != 0) {
        const int e = errno;
        if (file_detail::is_permission_error(e))
            file_detail::refuse_file(Refusal::delete_refused, e, "delete", program_path, found.entry.path());
        file_detail::fail(e, "delete", found.entry.path());
    }
}

void make_folder(const std::string& program_path) {
    const Located found = file_detail::locate(program_path);
    file_detail::injection_point("mkdir", found.text, Refusal::folder_refused, program_path);
    if (found.broken != 0) file_detail::fail(found.broken, "mkdir", found.text);
    if (found.target_stat) {
        if (S_ISDIR(found.target_stat->st_mode)) return;
        file_detail::fail(EEXIST, "mkdir", found.text);
    }
    if (::mkdirat(found.entry.folder.get(), found.entry.name.c_str(), 0777) == 0) return;
    const int e = errno;
    struct stat st;
    if (e == EEXIST && ::fstatat(found.entry.folder.get(), found.entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(st.st_mode))
        return;
    if (file_detail::is_permission_error(e)) file_detail::refuse_file(Refusal::folder_refused, e, "mkdir", program_path, found.text);
    file_detail::fail(e, "mkdir", found.text);
}

bool may_write(const std::string& program_path) {
    const Located found = file_detail::locate(program_path);
    if (file_detail::injected_refusal("access", found.text)) return false;
    // A folder on the way that is missing is no matter of permission: the
    // operation itself reports it.
    if (found.broken != 0) return true;
    const bool folder = found.names_folder || found.target.name.empty() ||
                        (found.target_stat && S_ISDIR(found.target_stat->st_mode));
    if (folder) return ::faccessat(AT_FDCWD, found.target.path().c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    if (found.target_stat) return ::faccessat(found.target.folder.get(), found.target.name.c_str(), W_OK, AT_EACCESS) == 0;
    // A file still to be made: its folder decides.
    return ::faccessat(AT_FDCWD, found.target.folder_path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool read_only_file_system(const std::string& program_folder) {
    const Located found = file_detail::locate(program_folder);
    if (const int e = file_detail::injected_errno("statvfs", found.text); e != 0) return e == EROFS;
    if (found.broken != 0 || !found.target_stat) return false;
    struct statvfs fs;
    const std::string path = found.target.path();
    return ::statvfs(path.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
}

bool make_file_if_allowed(const std::string& program_path) {
    // Whatever stands at the name is left to the reader to judge.
    if (file_exists(program_path) || folder_exists(program_path)) return true;
    try {
        close_file(open_file(program_path, false, Access::write));
    } catch (const FileError& e) {
        if (e.refusal == Refusal::create_refused) return false;
        throw;
    }
    return true;
}

std::string read_file(const std::string& program_path, bool shared) {
    OpenFile file(program_path, shared, Access::read);
    if (shared) lock_file(file.handle());
    std::string content = read_to_end(file.handle());
    file.unlock_if_shared();
    file.close();
    return content;
}

std::string read_existing_file(const std::string& program_path) {
    const OpenFile file(program_path, false, Access::read);
    if (file_detail::is_missing_file(file.handle())) file_detail::fail(ENOENT, "open", program_path);
    return read_to_end(file.handle());
}

void replace_file(const std::string& program_path, std::string_view content) {
    const Located found = file_detail::locate(program_path);
    // A link to a file inside keeps leading there: the file it leads to
    // is the one replaced, in its own folder.
    const file_detail::Place& place = found.target;
    const std::string& host = found.text;
    if (found.names_folder || (found.broken == 0 && place.name.empty()) ||
        (found.target_stat && !S_ISREG(found.target_stat->st_mode)))
        file_detail::refuse_file(Refusal::not_a_file, EISDIR, "replace (not a regular file)", program_path, host);

    // A hidden name in the same folder, so that the rename stays on one
    // file system and the listing never shows it.
    static unsigned counter = 0;
    const std::string folder_path = found.broken != 0 ? found.entry.folder_path : place.folder_path;
    const std::string stem_name = "." + (found.broken != 0 ? std::string("x") : place.name) + ".tmp-" + std::to_string(::getpid()) + "-";
    // Needing a new file in the folder is what a folder that lets this
    // account change the file but not make one refuses: say so.
    const auto refused = [&](int e, std::string_view call, const std::string& path) {
        if (file_detail::is_permission_error(e)) file_detail::refuse_file(Refusal::replace_refused, e, call, program_path, path);
        file_detail::fail(e, call, path);
    };
    if (const int e = file_detail::injected_errno("create", (folder_path == "/" ? "" : folder_path) + "/" + stem_name); e != 0)
        refused(e, "create (injected)", folder_path + "/" + stem_name);
    if (found.broken != 0) file_detail::fail(found.broken, "create", host);
    const int folder = place.folder.get();
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = stem_name + std::to_string(++counter);
        fd = ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && !(errno == EINTR || (errno == EEXIST && attempt < 100))) refused(errno, "create", folder_path + "/" + temp);
    }
    const std::string temp_path = folder_path + "/" + temp;
    try {
        write_all(fd, content, temp_path);
        if (found.target_stat && S_ISREG(found.target_stat->st_mode)) ::fchmod(fd, found.target_stat->st_mode & 07777);
        file_detail::injection_point("sync", temp_path);
        if (::fsync(fd) != 0) file_detail::fail(errno, "fsync", temp_path);
        file_detail::count_sync();
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0 && errno != EINTR) file_detail::fail(errno, "close", temp_path);
        if (::renameat(folder, temp.c_str(), folder, place.name.c_str()) != 0) refused(errno, "rename to " + host + ":", temp_path);
    } catch (const FileError&) {
        if (fd >= 0) ::close(fd);
        ::unlinkat(folder, temp.c_str(), 0);
        throw;
    }
    // The new name is only durable once the folder is on disk as well.
    const int dir = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace platform
