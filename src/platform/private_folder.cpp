#include "platform/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/syscall.h>
#include <unistd.h>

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
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        if (g_slots[i].used != 0) continue;
        std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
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
        alignas(8) static char buffer[4096];
        for (;;) {
            const long got = syscall(SYS_getdents64, folder, buffer, sizeof buffer);
            if (got <= 0) break;
            for (long at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const DirEntry*>(buffer + at);
                at += entry->length;
                if (std::strcmp(entry->name, ".") == 0 || std::strcmp(entry->name, "..") == 0) continue;
                unlinkat(folder, entry->name, 0);
            }
        }
        close(folder);
    }
    rmdir(path);
}

}  // namespace

PrivateFolder::PrivateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "timbo-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot create a folder in " + pattern);
    path_ = buffer.data();
    slot_ = take_slot(path_);
}

PrivateFolder::~PrivateFolder() {
    if (slot_ >= 0) g_slots[slot_].used = 0;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void remove_private_folders_in_handler() {
    for (Slot& slot : g_slots) {
        if (slot.used == 0) continue;
        slot.used = 0;
        remove_folder_in_handler(slot.path);
    }
}

}  // namespace platform
