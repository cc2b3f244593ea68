// Program path form -> host entry: drive letters, the image folder, the
// allowed roots, the lookup of every component without regard to case, and
// links followed by the program itself so that no path leads outside.
//
// The walk opens one folder at a time (openat with O_PATH and O_NOFOLLOW)
// and reads every link it meets (readlinkat) to walk its target in turn, so
// the host never follows a link on the program's behalf. Where the walk
// ends is a real path, compared with the real paths of the allowed roots.
// The same walk does the case-insensitive lookup, which has to look at
// every component anyway. openat2 with RESOLVE_BENEATH was not taken: it
// refuses every absolute link, also one that leads into another allowed
// root (a shared folder linked into the data folder), and older kernels and
// some sandboxes lack it, so a second, equally safe path would be needed.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/cp437.h"
#include "platform/file_internal.h"
#include "platform/files.h"

namespace platform {

namespace file_detail {

HostFd::~HostFd() {
    if (fd_ >= 0) ::close(fd_);
}

HostFd& HostFd::operator=(HostFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

HostFd HostFd::duplicate() const {
    const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) fail(errno, "dup", "(folder)");
    return HostFd(fd);
}

}  // namespace file_detail

namespace {

using file_detail::HostFd;
using file_detail::Located;
using file_detail::Place;

std::vector<std::string> g_roots;  // real host folders
std::string g_image_folder;        // real host folder; empty = none

// More links than this on one path is a circle (the host's own limit).
constexpr int kMaxLinks = 40;
// A step that went through a link whose target does not lead on.
constexpr int kBadLink = -1;

std::string working_folder() {
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    if (!cwd) file_detail::fail(errno, "getcwd", ".");
    return cwd.get();
}

std::string join(const std::string& folder, const std::string& name) {
    if (name.empty()) return folder;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::vector<std::string> split_host(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i <= path.size()) {
        std::size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        if (j > i) parts.emplace_back(path.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}

// An absolute host path with "//", "." and ".." taken out by their text;
// no trailing "/" except for "/" itself.
std::string normalised_host(const std::string& path) {
    const std::string absolute = (!path.empty() && path[0] == '/') ? path : join(working_folder(), path);
    std::vector<std::string> parts;
    for (auto& part : split_host(absolute)) {
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (part != ".") {
            parts.push_back(std::move(part));
        }
    }
    std::string out;
    for (const auto& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

bool inside(const std::string& path, const std::string& root) {
    if (root == "/") return true;
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

bool allowed(const std::string& real_path) {
    if (!g_image_folder.empty() && inside(real_path, g_image_folder)) return true;
    return std::any_of(g_roots.begin(), g_roots.end(), [&](const std::string& root) { return inside(real_path, root); });
}

HostFd open_host_root() {
    const int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) file_detail::fail(errno, "open", "/");
    return HostFd(fd);
}

// The folder a walk has reached.
struct Walker {
    HostFd fd;
    std::string path;  // real: every link on the way was replaced by its target
    int links = 0;
};

// A missing entry (or a file where a folder should be) is an answer;
// any other failure of the host is reported at once.
int soft_error(int e, std::string_view call, const std::string& path) {
    if (e == ENOENT || e == ENOTDIR || e == ENAMETOOLONG || e == ELOOP) return e;
    file_detail::fail(e, call, path);
}

int lstat_in(int folder, const std::string& name, struct stat& st) {
    const int r = name.empty() ? ::fstatat(folder, "", &st, AT_EMPTY_PATH) : ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
    return r == 0 ? 0 : errno;
}

std::string read_link(int folder, const std::string& name, const std::string& path) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.c_str(), target.data(), target.size());
        if (n < 0) file_detail::fail(errno, "readlink", path);
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return target;
        }
        if (target.size() > PATH_MAX) file_detail::fail(ENAMETOOLONG, "readlink", path);
        target.resize(target.size() * 2);
    }
}

int enter(Walker& w, const std::string& name);

// Walks the target of the link `name` in the walker's folder: the walker
// ends in the folder the link stands for. 0, or kBadLink.
int enter_link(Walker& w, const std::string& name) {
    if (++w.links > kMaxLinks) return kBadLink;
    const std::string target = read_link(w.fd.get(), name, join(w.path, name));
    if (target.empty()) return kBadLink;
    if (target[0] == '/') {
        w.fd = open_host_root();
        w.path = "/";
    }
    for (const auto& part : split_host(target))
        if (enter(w, part) != 0) return kBadLink;
    return 0;
}

// Moves the walker into its sub-folder `name` (a host name), following a
// link there. 0; ENOENT or ENOTDIR when there is no such folder; kBadLink
// when a link on the way leads nowhere or in a circle.
int enter(Walker& w, const std::string& name) {
    if (name.empty() || name == ".") return 0;
    if (name == "..") {
        const int fd = ::openat(w.fd.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) file_detail::fail(errno, "open", join(w.path, ".."));
        w.fd = HostFd(fd);
        if (w.path != "/") {
            const std::size_t slash = w.path.rfind('/');
            w.path = slash == 0 ? "/" : w.path.substr(0, slash);
        }
        return 0;
    }
    struct stat st;
    if (const int e = lstat_in(w.fd.get(), name, st)) return soft_error(e, "stat", join(w.path, name));
    if (S_ISLNK(st.st_mode)) return enter_link(w, name);
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    const int fd = ::openat(w.fd.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int e = soft_error(errno, "open", join(w.path, name));
        return e == ELOOP ? kBadLink : e;  // it became a link or went away meanwhile
    }
    w.fd = HostFd(fd);
    w.path = join(w.path, name);
    return 0;
}

// The host name in a folder that equals the CP437 name ignoring case: the
// first in byte order when there are several; empty when there is none.
std::string find_ignoring_case(int folder, const std::string& program_name) {
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return {};
    }
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view host_name = entry->d_name;
        if (host_name == "." || host_name == "..") continue;
        const auto name = file_detail::program_name_of(host_name);
        if (!name || !file_detail::equal_ignoring_case(*name, program_name)) continue;
        if (best.empty() || host_name < best) best = host_name;
    }
    ::closedir(dir);
    return best;
}

struct Component {
    std::string text;
    bool program;  // a CP437 name matched without regard to case; else a host name as it stands
};

struct ParsedPath {
    std::vector<Component> components;  // from the host's "/" on
    bool names_folder = false;  // written with a trailing "\"
};

ParsedPath parse(const std::string& program_path) {
    if (program_path.find('\0') != std::string::npos) file_detail::refuse(program_path, "NUL byte");
    std::string_view rest = program_path;
    const bool has_drive = rest.size() >= 2 && rest[1] == ':' &&
                           ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'));
    if (has_drive) rest.remove_prefix(2);
    std::string base;
    if (has_drive && !rest.empty() && rest[0] == '\\') {
        base = "/";
    } else if (!has_drive && !rest.empty() && rest[0] == '\\') {
        if (g_image_folder.empty()) file_detail::refuse(program_path, "no image folder set");
        base = g_image_folder;
    } else {
        // "NAME" and "C:NAME" are below the current folder.
        base = working_folder();
    }
    ParsedPath parsed;
    for (auto& part : split_host(base)) parsed.components.push_back({std::move(part), false});
    std::size_t i = 0;
    bool any = false;
    while (i < rest.size()) {
        std::size_t j = rest.find('\\', i);
        if (j == std::string_view::npos) j = rest.size();
        const std::string_view part = rest.substr(i, j - i);
        i = j + 1;
        if (part.empty()) continue;
        if (part == "." || part == "..") file_detail::refuse(program_path, "\".\" or \"..\" component");
        if (part.find('/') != std::string_view::npos) file_detail::refuse(program_path, "\"/\" in a name");
        if (part.find(':') != std::string_view::npos) file_detail::refuse(program_path, "\":\" in a name");
        parsed.components.push_back({std::string(part), true});
        any = true;
    }
    parsed.names_folder = any && rest.back() == '\\';
    return parsed;
}

// The host name of a component in the walker's folder: the exact spelling
// when it is there, else the entry that matches without regard to case,
// else the exact spelling (for an entry still to be made).
std::string host_name_in(const Walker& w, const Component& c) {
    if (!c.program) return c.text;
    std::string exact = file_detail::host_name_of(c.text);
    struct stat st;
    if (lstat_in(w.fd.get(), exact, st) != ENOENT) return exact;
    std::string found = find_ignoring_case(w.fd.get(), c.text);
    return found.empty() ? exact : found;
}

}  // namespace

namespace file_detail {

std::string Place::path() const { return join(folder_path, name); }

namespace {

// Follows the links at the end of a place until it names no link. 0, or
// kBadLink when a link leads nowhere, in a circle or outside (checked).
int follow_links(Place& place, std::optional<struct stat>& st, bool check_roots, int& links) {
    for (;;) {
        struct stat s;
        const int e = lstat_in(place.folder.get(), place.name, s);
        if (e == ENOENT) {
            st.reset();
            return 0;
        }
        if (e != 0) fail(e, "stat", place.path());
        if (!S_ISLNK(s.st_mode)) {
            st = s;
            return 0;
        }
        if (++links > kMaxLinks) return kBadLink;
        const std::string target = read_link(place.folder.get(), place.name, place.path());
        std::vector<std::string> parts = split_host(target);
        if (target.empty()) return kBadLink;
        Walker w{target[0] == '/' ? open_host_root() : place.folder.duplicate(), target[0] == '/' ? "/" : place.folder_path, links};
        // A target ending in "/", "." or ".." is the folder itself.
        const bool folder_itself = parts.empty() || target.back() == '/' || parts.back() == "." || parts.back() == "..";
        const std::size_t walked = folder_itself ? parts.size() : parts.size() - 1;
        for (std::size_t i = 0; i < walked; ++i)
            if (enter(w, parts[i]) != 0) return kBadLink;
        links = w.links;
        place = Place{std::move(w.fd), w.path, folder_itself ? std::string() : parts.back()};
        if (check_roots && !allowed(place.path())) return kBadLink;
        struct stat at;
        if (lstat_in(place.folder.get(), place.name, at) == ENOENT) return kBadLink;  // dangling
    }
}

Located locate_path(const std::string& program_path, bool check_roots) {
    const ParsedPath parsed = parse(program_path);
    Located out;
    out.names_folder = parsed.names_folder;
    Walker w{open_host_root(), "/", 0};
    const std::size_t count = parsed.components.size();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::string name = host_name_in(w, parsed.components[i]);
        const int e = enter(w, name);
        if (e == kBadLink)
            refuse(program_path, "a link on the way leads nowhere or in a circle (" + join(w.path, name) + ")");
        if (e != 0) {
            // Nothing below exists: the rest is text, spelled as written.
            out.broken = e;
            out.text = join(w.path, name);
            for (std::size_t k = i + 1; k < count; ++k)
                out.text = join(out.text, parsed.components[k].program ? host_name_of(parsed.components[k].text)
                                                                       : parsed.components[k].text);
            if (check_roots && !allowed(normalised_host(out.text)))
                refuse(program_path, "outside the allowed folders (" + out.text + ")");
            out.entry.folder_path = w.path;
            return out;
        }
    }
    const std::string name = count == 0 ? std::string() : host_name_in(w, parsed.components[count - 1]);
    out.entry = Place{std::move(w.fd), w.path, name};
    out.text = out.entry.path();
    if (check_roots && !allowed(out.text)) refuse(program_path, "outside the allowed folders (" + out.text + ")");
    out.target = Place{out.entry.folder.duplicate(), out.entry.folder_path, out.entry.name};
    int links = w.links;
    if (follow_links(out.target, out.target_stat, check_roots, links) != 0)
        refuse(program_path, "a link leads outside the allowed folders, to nothing or in a circle (" + out.text + ")");
    out.via_link = links > w.links;
    out.text = out.target.path();
    return out;
}

}  // namespace

Located locate(const std::string& program_path) { return locate_path(program_path, true); }

std::optional<struct stat> stat_within(Place place) {
    std::optional<struct stat> st;
    int links = 0;
    if (follow_links(place, st, true, links) != 0) return std::nullopt;
    return st;
}

}  // namespace file_detail

std::string program_path_of(const std::string& host_folder) {
    const std::string host = normalised_host(host_folder);
    std::string out = "C:";
    for (const auto& part : split_host(host)) {
        const auto name = file_detail::program_name_of(part);
        if (!name || name->find_first_of("\\:") != std::string::npos)
            throw FileError{error::kPathNotFound, "host folder has no program path form: " + host};
        out += '\\';
        out += *name;
    }
    if (out.size() == 2) out += '\\';
    return out;
}

std::string current_folder() { return program_path_of(working_folder()); }

void allow_root(const std::string& program_folder) {
    const Located found = file_detail::locate_path(program_folder, false);
    const std::string root = normalised_host(found.broken ? found.text : found.target.path());
    if (std::find(g_roots.begin(), g_roots.end(), root) == g_roots.end()) g_roots.push_back(root);  // again after a new login
}

void clear_roots() { g_roots.clear(); }

void set_image_folder(const std::string& host_folder) {
    if (host_folder.empty()) {
        g_image_folder.clear();
        return;
    }
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(host_folder.c_str(), nullptr), &std::free);
    g_image_folder = real ? std::string(real.get()) : normalised_host(host_folder);
}

std::string resolve(const std::string& program_path) {
    const Located found = file_detail::locate(program_path);
    std::string path = found.text;
    if (found.names_folder) path += '/';
    return path;
}

namespace file_detail {

std::string host_name_of(std::string_view program_name) {
    std::string out;
    out.reserve(program_name.size());
    for (unsigned char c : program_name) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else
            cp437::append_utf8(out, c);
    }
    return out;
}

std::optional<std::string> program_name_of(std::string_view host_name) {
    std::string out;
    out.reserve(host_name.size());
    std::size_t i = 0;
    while (i < host_name.size()) {
        const char32_t cp = cp437::decode_utf8(host_name.data(), host_name.size(), i);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        const int byte = cp437::from_unicode(cp);
        if (byte < 0x80) return std::nullopt;  // not in CP437, or one of its glyphs for a control byte
        out += static_cast<char>(byte);
    }
    return out;
}

unsigned char fold_case(unsigned char c) { return cp437::upper_case(c); }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold_case(static_cast<unsigned char>(a[i])) != fold_case(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace file_detail
}  // namespace platform
