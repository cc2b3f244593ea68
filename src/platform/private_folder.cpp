/*
 * Makes a temporary folder for the run and removes it by one of three ways. Normally the
 * destructor deletes the tree. In a crash, the handler works from g_slots, a fixed table the
 * constructor fills, because it may not allocate. What a killed run left behind is found by a
 * later run, which reads the process id out of the folder name and deletes the folder once that
 * process is gone.
 */
#include "platform/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// The folders of the run, written down beforehand for the crash handler,
// which may neither allocate nor walk a std::filesystem tree.
constexpr int kSlots = 8;
struct Slot {
    volatile std::sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};
Slot g_slots[kSlots];

int take_slot(const std::string& path) {
    // The path and its terminating zero must fit in the slot, so a length of PATH_MAX is already
    // too long.
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        if (g_slots[i].used != 0) continue;
        std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
        // Set only after the path is complete: a handler that interrupts the copy sees an unused
        // slot and skips it.
        g_slots[i].used = 1;
        return i;
    }
    return -1;  // more folders than slots: only the destructor removes this one
}

// Linux directory entries as getdents64 gives them.
struct DirEntry {
    ino64_t inode;
    off64_t next;
    unsigned short length;
    unsigned char type;
    char name[1];
};

void remove_folder_in_handler(const char* path) {
    const int folder = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        // Static, so the handler needs no 4096 bytes of stack; aligned for the 64-bit fields at
        // the start of each entry.
        alignas(8) static char buffer[4096];
        for (;;) {
            const long got = syscall(SYS_getdents64, folder, buffer, sizeof buffer);
            if (got <= 0) break;
            for (long at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const DirEntry*>(buffer + at);
                // Entries vary in size, so each one's own length leads to the next. One call may
                // return many entries, and the outer loop asks again until nothing is left.
                at += entry->length;
                if (std::strcmp(entry->name, ".") == 0 || std::strcmp(entry->name, "..") == 0) continue;
                // With flags 0 this removes files but not subfolders. The rmdir at the end
                // succeeds only if the folder is then empty.
                unlinkat(folder, entry->name, 0);
            }
        }
        close(folder);
    }
    rmdir(path);
}

constexpr const char* kPrefix = "timbo-";

// The system's temporary folder, as the standard library finds it (TMPDIR
// and its kin, else /tmp), without its English exception.
std::string temporary_folder() {
    std::error_code error;
    const std::filesystem::path found = std::filesystem::temp_directory_path(error);
    if (!error) return found.string();
    const char* named = std::getenv("TMPDIR");
    throw std::runtime_error(std::string("Der tempor\xC3\xA4re Ordner ") + (named != nullptr ? named : "/tmp") +
                             " fehlt oder ist kein Ordner (TMPDIR).");
}

// Why a folder could not be made, in German for the few reasons there are.
std::string reason_of(int host_errno) {
    switch (host_errno) {
        case EACCES:
        case EPERM:
        case EROFS: return "Zugriff verboten!";
        case ENOSPC:
        case EDQUOT: return "Platte ist voll!";
        case ENOENT:
        case ENOTDIR: return "Der Ordner fehlt.";
        default: return std::strerror(host_errno);
    }
}

// The process id in a name of this program's form, or 0.
pid_t process_of(const std::string& name) {
    const std::size_t prefix = std::strlen(kPrefix);
    if (name.compare(0, prefix, kPrefix) != 0) return 0;
    const std::size_t dash = name.find('-', prefix);
    // At most nine digits, so the number fits in a 32-bit pid_t and stol cannot overflow.
    if (dash == std::string::npos || dash == prefix || dash - prefix > 9) return 0;
    if (name.size() != dash + 7) return 0;  // mkdtemp's six characters
    for (std::size_t i = prefix; i < dash; ++i)
        if (name[i] < '0' || name[i] > '9') return 0;
    for (std::size_t i = dash + 1; i < name.size(); ++i)
        if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) return 0;
    return static_cast<pid_t>(std::stol(name.substr(prefix, dash - prefix)));
}

}  // namespace

PrivateFolder::PrivateFolder() {
    const std::string temporary = temporary_folder();
    std::string pattern = temporary + "/" + kPrefix + std::to_string(getpid()) + "-XXXXXX";
    // mkdtemp replaces the six X in place, so it needs a writable, zero-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error("Kann im tempor\xC3\xA4ren Ordner " + temporary +
                                 " keinen Ordner f\xC3\xBCr die Bildschirmbilder anlegen: " + reason_of(errno));
    path_ = buffer.data();
    slot_ = take_slot(path_);
}

PrivateFolder::~PrivateFolder() {
    // Frees the slot for another folder and takes this one out of the crash handler's reach before
    // the tree is deleted.
    if (slot_ >= 0) g_slots[slot_].used = 0;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void remove_abandoned_private_folders() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::filesystem::directory_iterator entries(temporary, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const auto& entry = *entries;
        const std::string name = entry.path().filename().string();
        const pid_t process = process_of(name);
        // 0 marks a foreign name and must not reach kill, where it would mean the caller's own
        // process group. This run's own folder is skipped too.
        if (process <= 0 || process == getpid()) continue;
        struct stat info {};
        // lstat does not follow links, so a symbolic link with a fitting name is not taken for a
        // folder.
        if (lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH proves
        // it gone; EPERM means it lives under another user.
        if (kill(process, 0) == 0 || errno != ESRCH) continue;  // running, or not ours to ask about
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

void remove_private_folders_in_handler() {
    for (Slot& slot : g_slots) {
        if (slot.used == 0) continue;
        // Cleared before the removal, so a second crash during it does not start on the same
        // folder again.
        slot.used = 0;
        remove_folder_in_handler(slot.path);
    }
}

}  // namespace platform
