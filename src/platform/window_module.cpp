#include "platform/window_module.h"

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
    const std::string exe(path, static_cast<std::size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

}  // namespace

const WindowModule* window_module(std::string& why) {
    static const WindowModule* loaded = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const std::string folder = program_folder();
        std::vector<std::string> places;
#ifdef TIMBO_WINDOW_MODULE_DIR
        places.push_back(folder + "/" TIMBO_WINDOW_MODULE_DIR "/" + kWindowModuleFile);
#endif
        places.push_back(folder + "/" + kWindowModuleFile);
        for (const std::string& place : places) {
            if (access(place.c_str(), F_OK) != 0) continue;
            // The module's symbols stay its own; it finds the program's in
            // the program.
            void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                failure = dlerror();
                break;
            }
            loaded = static_cast<const WindowModule*>(dlsym(handle, kWindowModuleSymbol));
            if (loaded == nullptr) failure = place + ": " + kWindowModuleSymbol + " fehlt";
            break;
        }
        if (loaded == nullptr && failure.empty()) failure = std::string(kWindowModuleFile) + " nicht gefunden";
    }
    why = failure;
    return loaded;
}

}  // namespace platform
