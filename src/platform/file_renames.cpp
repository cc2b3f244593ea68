// Moving a finished folder into place, and clearing away what a replace
// that never finished left beside a file.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_internal.h"
#include "platform/files.h"

namespace platform {

namespace {

using file_detail::Located;

// The folder a place lies in, opened for listing.
int open_for_listing(const file_detail::Place& place) {
    return ::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void sync_folder(int folder) {
    const int dir = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// rename that never takes the place of an entry already there; where the
// file system cannot refuse it itself, the check just before has to do.
int rename_without_replacing(int folder, const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::syscall(SYS_renameat2, folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    struct stat st;
    if (::fstatat(folder, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return ::renameat(folder, from.c_str(), folder, to.c_str()) == 0 ? 0 : errno;
}

// ".NAME.tmp-PID-N", the name replace_file gives its temporary file.
bool is_replacement_of(const char* entry, const std::string& name) {
    const std::string stem = "." + name + ".tmp-";
    if (std::strncmp(entry, stem.c_str(), stem.size()) != 0) return false;
    const char* rest = entry + stem.size();
    const char* dash = std::strchr(rest, '-');
    if (dash == nullptr || dash == rest || dash[1] == '\0') return false;
    for (const char* c = rest; *c != '\0'; ++c)
        if (c != dash && (*c < '0' || *c > '9')) return false;
    return true;
}

}  // namespace

void move_folder_into_place(const std::string& program_from, const std::string& program_to) {
    const Located from = file_detail::locate(program_from);
    const Located to = file_detail::locate(program_to);
    file_detail::injection_point("rename", from.text);
    if (from.broken != 0) file_detail::fail(from.broken, "rename", from.text);
    if (!from.target_stat || !S_ISDIR(from.target_stat->st_mode)) file_detail::fail(ENOTDIR, "rename", from.text);
    if (to.broken != 0) file_detail::fail(to.broken, "rename", to.text);
    if (to.entry.folder_path != from.entry.folder_path || from.via_link)
        file_detail::fail(EXDEV, "rename to " + to.text + ":", from.text);
    if (const int e = rename_without_replacing(from.entry.folder.get(), from.entry.name, to.entry.name); e != 0)
        file_detail::fail(e, "rename to " + to.text + ":", from.text);
    // The new name is only durable once the folder is on disk as well.
    sync_folder(from.entry.folder.get());
}

void remove_stale_replacements(const std::string& program_path) {
    const Located found = file_detail::locate(program_path);
    if (found.broken != 0 || found.target.name.empty()) return;
    const file_detail::Place& place = found.target;
    const int fd = open_for_listing(place);
    if (fd < 0) file_detail::fail(errno, "list", place.folder_path);
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        const int e = errno;
        ::close(fd);
        file_detail::fail(e, "list", place.folder_path);
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir))
        if (is_replacement_of(entry->d_name, place.name)) stale.emplace_back(entry->d_name);
    ::closedir(dir);
    for (const std::string& name : stale) {
        const std::string host = place.folder_path + "/" + name;
        file_detail::injection_point("delete", host);
        if (::unlinkat(place.folder.get(), name.c_str(), 0) != 0 && errno != ENOENT)
            file_detail::fail(errno, "delete", host);
    }
}

}  // namespace platform
