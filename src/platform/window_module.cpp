/*
 * Looks up the window module's symbol on the first call and keeps the outcome for later ones.
 */
#include "platform/window_module.h"

#include "platform/module_finder.h"

namespace platform {

const WindowModule* window_module(std::string& why) {
    static const WindowModule* loaded = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        bool not_found = false;
        loaded = static_cast<const WindowModule*>(
            find_module_symbol(kWindowModuleFile, kWindowModuleSymbol, failure, not_found));
    }
    // A failed search is not repeated: later calls get the same text and pointer.
    why = failure;
    return loaded;
}

}  // namespace platform
