/*
 * Resolves one symbol from an optional module with dlopen and dlsym. The running program's folder,
 * read from /proc, is the base for the candidate paths, and the first path that exists settles the
 * result, good or bad.
 */
#include "platform/module_finder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

namespace platform {

namespace {

std::string program_folder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    // readlink writes no terminating zero, so the length comes from n. With /opt/x/bin/prog the
    // result is /opt/x/bin.
    const std::string exe(path, static_cast<std::size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

}  // namespace

const void* find_module_symbol(const char* file_name, const char* symbol, std::string& why, bool& not_found) {
    const std::string folder = program_folder();
    std::vector<std::string> places;
#ifdef TIMBO_MODULE_DIR
    places.push_back(folder + "/" TIMBO_MODULE_DIR "/" + file_name);
#endif
    places.push_back(folder + "/" + file_name);
    not_found = false;
    for (const std::string& place : places) {
        if (access(place.c_str(), F_OK) != 0) continue;
        // The module's symbols stay its own; it finds the program's in the
        // program.
        void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        // A file that exists but does not load ends the search, with not_found still false.
        if (handle == nullptr) {
            why = dlerror();
            return nullptr;
        }
        // The handle is not closed on success, so the returned address stays valid.
        const void* found = dlsym(handle, symbol);
        if (found == nullptr) why = place + ": " + symbol + " fehlt";
        return found;
    }
    not_found = true;
    why = std::string(file_name) + " nicht gefunden";
    return nullptr;
}

}  // namespace platform
