// Listing the files of a folder that match a DOS mask.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_internal.h"
#include "platform/files.h"

namespace platform {

namespace {

// "*" matches any run of characters, "?" exactly one; letters without
// regard to case.
bool wildcard_match(std::string_view mask, std::string_view name) {
    std::size_t m = 0, n = 0;
    std::size_t star = std::string_view::npos, star_n = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            star = m++;
            star_n = n;
        } else if (m < mask.size() &&
                   (mask[m] == '?' || file_detail::fold_case(static_cast<unsigned char>(mask[m])) ==
                                          file_detail::fold_case(static_cast<unsigned char>(name[n])))) {
            ++m;
            ++n;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            n = ++star_n;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

// As DOS does it: "NAME.*" also matches "NAME" without an extension, and
// "NAME." matches only names without one.
bool mask_matches(std::string_view mask, std::string_view name) {
    const bool no_extension = name.find('.') == std::string_view::npos;
    if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*") {
        if (wildcard_match(mask, name)) return true;
        return no_extension && wildcard_match(mask.substr(0, mask.size() - 2), name);
    }
    if (!mask.empty() && mask.back() == '.') return no_extension && wildcard_match(mask.substr(0, mask.size() - 1), name);
    return wildcard_match(mask, name);
}

// A plain file, or a link that leads to one inside the allowed folders.
bool is_usable_file(const std::string& folder_path, DIR* dir, const dirent* entry) {
    if (entry->d_type == DT_REG) return true;
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) return false;
    const int fd = ::fcntl(::dirfd(dir), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return false;
    const auto st = file_detail::stat_within(file_detail::Place{file_detail::HostFd(fd), folder_path, entry->d_name});
    return st && S_ISREG(st->st_mode);
}

}  // namespace

std::vector<std::string> list_folder(const std::string& program_folder, const std::string& mask) {
    const file_detail::Located found = file_detail::locate(program_folder);
    const std::string& host = found.text;
    file_detail::injection_point("list", host);
    if (found.broken != 0) file_detail::fail(found.broken, "list", host);
    if (!found.target_stat) file_detail::fail(ENOENT, "list", host);
    if (!S_ISDIR(found.target_stat->st_mode)) file_detail::fail(ENOTDIR, "list", host);
    const char* name = found.target.name.empty() ? "." : found.target.name.c_str();
    const int fd = ::openat(found.target.folder.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) file_detail::fail(errno, "list", host);
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        const int e = errno;
        ::close(fd);
        file_detail::fail(e, "list", host);
    }
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) break;
        // Names starting with "." are hidden on the host (and no DOS name
        // starts so); the temporary files of replace_file are among them.
        if (entry->d_name[0] == '.') continue;
        const auto name = file_detail::program_name_of(entry->d_name);
        // Left out as well: a name the program cannot write in a path (it
        // holds "\\" or ":"), and one that does not match itself as a mask
        // ("NAME." holds a dot but asks for a name without one), which can
        // never be looked up again by its name. A chooser would list them
        // and then fail or look for them forever.
        if (!name || name->find_first_of("\\:") != std::string::npos || !mask_matches(mask, *name) ||
            !mask_matches(*name, *name) || !is_usable_file(host, dir, entry))
            continue;
        names.push_back(*name);
    }
    const int read_errno = errno;
    ::closedir(dir);
    if (read_errno != 0) file_detail::fail(read_errno, "list", host);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    });
    return names;
}

}  // namespace platform
