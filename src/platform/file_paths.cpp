// Program path form -> host path: drive letters, the image folder, the
// allowed roots, and the case-insensitive lookup of every component.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/cp437.h"
#include "platform/file_internal.h"
#include "platform/files.h"

namespace platform {

namespace {

std::vector<std::string> g_roots;  // absolute, normalised host folders
std::string g_image_folder;        // absolute, normalised; empty = none

std::string working_folder() {
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    if (!cwd) file_detail::fail(errno, "getcwd", ".");
    return cwd.get();
}

std::string join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// An absolute host path with "//", "." and ".." taken out by their text
// (symlinks are not followed); no trailing "/" except for "/" itself.
std::string normalised_host(const std::string& path) {
    const std::string absolute = (!path.empty() && path[0] == '/') ? path : join(working_folder(), path);
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i <= absolute.size()) {
        std::size_t j = absolute.find('/', i);
        if (j == std::string::npos) j = absolute.size();
        const std::string part = absolute.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (const auto& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

bool entry_exists(const std::string& host_path) {
    struct stat st;
    return ::lstat(host_path.c_str(), &st) == 0;
}

// The host name in folder that equals the CP437 name ignoring case: the
// first in byte order when there are several; empty when there is none.
std::string find_ignoring_case(const std::string& folder, const std::string& program_name) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return {};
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

struct ParsedPath {
    std::string base;  // host folder the components start from
    std::vector<std::string> components;
    bool names_folder = false;  // written with a trailing "\"
};

ParsedPath parse(const std::string& program_path) {
    if (program_path.find('\0') != std::string::npos) file_detail::refuse(program_path, "NUL byte");
    std::string_view rest = program_path;
    ParsedPath parsed;
    const bool has_drive = rest.size() >= 2 && rest[1] == ':' &&
                           ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'));
    if (has_drive) rest.remove_prefix(2);
    if (has_drive && !rest.empty() && rest[0] == '\\') {
        parsed.base = "/";
    } else if (!has_drive && !rest.empty() && rest[0] == '\\') {
        if (g_image_folder.empty()) file_detail::refuse(program_path, "no image folder set");
        parsed.base = g_image_folder;
    } else {
        // "NAME" and "C:NAME" are below the current folder.
        parsed.base = working_folder();
    }
    std::size_t i = 0;
    while (i < rest.size()) {
        std::size_t j = rest.find('\\', i);
        if (j == std::string_view::npos) j = rest.size();
        const std::string_view part = rest.substr(i, j - i);
        i = j + 1;
        if (part.empty()) continue;
        if (part == "." || part == "..") file_detail::refuse(program_path, "\".\" or \"..\" component");
        if (part.find('/') != std::string_view::npos) file_detail::refuse(program_path, "\"/\" in a name");
        if (part.find(':') != std::string_view::npos) file_detail::refuse(program_path, "\":\" in a name");
        parsed.components.emplace_back(part);
    }
    parsed.names_folder = !parsed.components.empty() && rest.back() == '\\';
    return parsed;
}

// The host path of a parsed path, found without regard to case as far as
// its components exist.
std::string lookup(const ParsedPath& parsed) {
    std::string path = parsed.base;
    bool existing = true;  // every component so far was found
    for (const auto& component : parsed.components) {
        const std::string exact = file_detail::host_name_of(component);
        std::string name = exact;
        if (existing && !entry_exists(join(path, exact))) {
            name = find_ignoring_case(path, component);
            if (name.empty()) {
                name = exact;
                existing = false;
            }
        }
        path = join(path, name);
    }
    if (parsed.names_folder) path += '/';
    return path;
}

bool inside(const std::string& path, const std::string& root) {
    if (root == "/") return true;
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

}  // namespace

std::string program_path_of(const std::string& host_folder) {
    const std::string host = normalised_host(host_folder);
    std::string out = "C:";
    std::size_t i = 1;
    while (i < host.size()) {
        std::size_t j = host.find('/', i);
        if (j == std::string::npos) j = host.size();
        const std::string_view part = std::string_view(host).substr(i, j - i);
        const auto name = file_detail::program_name_of(part);
        if (!name || name->find_first_of("\\:") != std::string::npos)
            throw FileError{error::kPathNotFound, "host folder has no program path form: " + host};
        out += '\\';
        out += *name;
        i = j + 1;
    }
    if (out.size() == 2) out += '\\';
    return out;
}

std::string current_folder() { return program_path_of(working_folder()); }

void allow_root(const std::string& program_folder) {
    std::string root = lookup(parse(program_folder));
    if (root.size() > 1 && root.back() == '/') root.pop_back();
    root = normalised_host(root);
    if (std::find(g_roots.begin(), g_roots.end(), root) == g_roots.end()) g_roots.push_back(root);  // again after a new login
}

void clear_roots() { g_roots.clear(); }

void set_image_folder(const std::string& host_folder) {
    g_image_folder = host_folder.empty() ? std::string() : normalised_host(host_folder);
}

std::string resolve(const std::string& program_path) {
    const std::string path = lookup(parse(program_path));
    std::string bare = path;
    if (bare.size() > 1 && bare.back() == '/') bare.pop_back();
    bare = normalised_host(bare);  // the pieces are clean already; this keeps the check honest
    if (!g_image_folder.empty() && inside(bare, g_image_folder)) return path;
    for (const auto& root : g_roots)
        if (inside(bare, root)) return path;
    file_detail::refuse(program_path, "outside the allowed folders (" + path + ")");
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
        const std::size_t start = i;
        const char32_t cp = cp437::decode_utf8(host_name.data(), host_name.size(), i);
        if (cp < 0x80) {
            if (i - start != 1) return std::nullopt;  // an overlong form
            out += static_cast<char>(cp);
            continue;
        }
        const int byte = cp437::from_unicode(cp);
        if (byte < 0x80) return std::nullopt;  // not in CP437, or one of its glyphs for a control byte
        out += static_cast<char>(byte);
    }
    return out;
}

unsigned char fold_case(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    switch (c) {
        case 0x84: return 0x8E;  // ä Ä
        case 0x94: return 0x99;  // ö Ö
        case 0x81: return 0x9A;  // ü Ü
        case 0x82: return 0x90;  // é É
        case 0x87: return 0x80;  // ç Ç
        case 0x86: return 0x8F;  // å Å
        case 0x91: return 0x92;  // æ Æ
        case 0xA4: return 0xA5;  // ñ Ñ
        default: return c;
    }
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold_case(static_cast<unsigned char>(a[i])) != fold_case(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace file_detail
}  // namespace platform
